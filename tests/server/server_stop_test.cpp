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
constexpr auto kDecidedWait = std::chrono::seconds(240);

class ServerStopped : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerStopped, BySigtermExitsZeroAndLosesNoRide) {
  const std::string database = GetParam() == Backend::kPostgres
                                   ? SharedPostgres().NewDatabase("stop")
                                   : (TestFolder() / "rides.sqlite").string();
  TestServer server(database, {"--per-minute", "1000", "--workers", "2"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());

  std::mutex mutex;
  std::vector<Answer> answers;
  std::vector<std::thread> riders;
  for (int i = 0; i < kSubmissions; ++i) {
    riders.emplace_back([&, i] {
      const Answer answer = SubmitRide(server.port(), "Rider " + std::string(1, 'A' + i),
                                       MoveKeyEvent(ride, 100 + 25 * i, 6));
      std::lock_guard<std::mutex> lock(mutex);
      answers.push_back(answer);
    });
  }
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (answers.size() >= static_cast<size_t>(kAnsweredBeforeTheStop)) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto signalled = std::chrono::steady_clock::now();
  EXPECT_EQ(server.Stop(), 0) << server.log();
  std::printf("stopped %.2f s after SIGTERM\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count());
  for (std::thread& rider : riders) rider.join();
  const std::string log = server.log();
  EXPECT_NE(log.find("stopped"), std::string::npos) << log;

  std::vector<Answer> listed, pending;
  for (const Answer& answer : answers) {
    if (answer.status == 200) listed.push_back(answer);
    if (answer.status == 202) pending.push_back(answer);
  }
  ASSERT_GE(listed.size(), static_cast<size_t>(kAnsweredBeforeTheStop));
  ASSERT_LT(listed.size(), static_cast<size_t>(kSubmissions)) << "the stop came too late to test";

  ASSERT_TRUE(server.Start()) << server.log();
  for (const Answer& answer : listed) {
    const Answer again = Get(server.port(), "/api/rides/" + std::to_string(answer.body["id"].get<int64_t>()));
    EXPECT_EQ(again.status, 200) << "lost: " << answer.body;
    EXPECT_EQ(again.body["score"], answer.body["score"]);
  }
  // Answered "still queued" while stopping: decided once the server is back.
  const auto deadline = std::chrono::steady_clock::now() + kDecidedWait;
  for (const Answer& answer : pending) {
    const std::string path = "/api/rides/" + std::to_string(answer.body["id"].get<int64_t>());
    Answer now = Get(server.port(), path);
    while (now.status == 202 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      now = Get(server.port(), path);
    }
    EXPECT_EQ(now.status, 200) << "a ride handed back is verified after the restart: " << now.body;
  }
  std::printf("%zu rides listed before the stop, %zu handed back and verified after it\n",
              listed.size(), pending.size());
  EXPECT_EQ(server.Stop(), 0) << "an idle server stops cleanly too";
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerStopped,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& info) { return std::string(BackendName(info.param)); });

}  // namespace
}  // namespace server_test
