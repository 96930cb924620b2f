// The server stopped with SIGTERM in the middle of submissions, as systemctl
// stop does: it exits 0; every ride it answered as listed is listed after the
// restart, and the rides it had taken but not decided were handed back and
// are decided after the restart.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

constexpr int kSubmissions = 16;
constexpr int kAnsweredBeforeTheStop = 4;

class ServerStopped : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerStopped, BySigtermExitsZeroAndLosesNoRide) {
  const std::string database = FreshDatabase(GetParam(), "stop");
  TestServer server(database, {"--per-minute", "1000", "--workers", "2"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());

  std::mutex mutex;
  std::vector<int64_t> stored;  // every ride the server answered 202 for
  std::vector<Answer> listed;   // answered 200 when asked for its verdict
  std::vector<std::thread> riders;
  for (int i = 0; i < kSubmissions; ++i) {
    riders.emplace_back([&, i] {
      const Answer queued = Post(
          server.port(), "/api/rides",
          nlohmann::json{{"name", RiderName(i)}, {"recording", MoveKeyEvent(ride, 100 + 25 * i, 6)}}
              .dump());
      if (queued.status != 202) return;
      {
        std::lock_guard<std::mutex> lock(mutex);
        stored.push_back(queued.body["id"].get<int64_t>());
      }
      const Answer verdict = AwaitVerdict(server.port(), queued);
      std::lock_guard<std::mutex> lock(mutex);
      if (verdict.status == 200) listed.push_back(verdict);
    });
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (listed.size() >= static_cast<size_t>(kAnsweredBeforeTheStop)) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_EQ(server.Stop(), 0) << server.log();
  std::printf("stopped %.2f s after SIGTERM\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count());
  for (std::thread& rider : riders) rider.join();
  const std::string log = server.log();
  EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos) << log;
  size_t handedBack = 0;
  for (size_t at = log.find("\"handed back\""); at != std::string::npos;
       at = log.find("\"handed back\"", at + 1)) {
    ++handedBack;
  }
  std::printf("%zu rides handed back by their verifiers\n", handedBack);
  ASSERT_LT(listed.size(), stored.size()) << "the stop came too late to test";

  ASSERT_TRUE(server.Start()) << server.log();
  for (const Answer& answer : listed) {
    const Answer again =
        Get(server.port(), "/api/rides/" + std::to_string(answer.body["id"].get<int64_t>()));
    EXPECT_EQ(again.status, 200) << "lost: " << answer.body;
    EXPECT_EQ(again.body["score"], answer.body["score"]);
  }
  // Every ride stored but undecided at the stop (queued, or handed back by
  // its verifier) is decided once the server is back.
  for (int64_t id : stored) {
    const Answer decided =
        AwaitVerdict(server.port(), Get(server.port(), "/api/rides/" + std::to_string(id)));
    EXPECT_EQ(decided.status, 200) << "ride " << id << " after the restart: " << decided.body;
  }
  std::printf("%zu rides listed before the stop, %zu stored in all, every one decided after it\n",
              listed.size(), stored.size());
  EXPECT_EQ(server.Stop(), 0) << "an idle server stops cleanly too";
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerStopped,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

}  // namespace
}  // namespace server_test
