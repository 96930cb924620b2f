// The server killed with SIGKILL in the middle of submissions, as a power cut
// or the kernel's out-of-memory killer would: every ride it had answered as
// listed is still listed after the restart, with the same score and place.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

constexpr int kSubmissions = 16;
// The kill has to fall between the fourth answer and the last of the 16; the two assertions on the
// number of listed rides check that it did.
constexpr int kAnsweredBeforeTheKill = 4;

class ServerKilled : public ::testing::TestWithParam<Backend> {};

// Keyed by id, so two tables can be compared ride by ride whatever their order. The limit of 100
// leaves room for the 16 rides of this test.
std::map<int64_t, nlohmann::json> TableById(int port) {
  std::map<int64_t, nlohmann::json> rows;
  const Answer table = Get(port, "/api/table?limit=100");
  for (const auto& row : table.body["rides"]) {
    rows[row["id"].get<int64_t>()] = row;
  }
  return rows;
}

TEST_P(ServerKilled, DuringSubmissionsLosesNoListedRide) {
  const std::string database = FreshDatabase(GetParam(), "rides");
  // Two verifiers for 16 rides keep a queue standing, so there is still work under way when the
  // kill comes.
  TestServer server(database, {"--per-minute", "1000", "--workers", "2"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());

  std::mutex mutex;
  std::vector<Answer> listed;
  std::atomic<int> answered{0};
  std::vector<std::thread> riders;
  for (int i = 0; i < kSubmissions; ++i) {
    riders.emplace_back([&, i] {
      // Shifts the event to 100, 125 and so on up to 475, so that no two riders send the same
      // recording.
      const std::string recording = MoveKeyEvent(ride, 100 + 25 * i, 6);
      const Answer answer = SubmitRide(server.port(), RiderName(i), recording);
      // Guards the vector, which the riders share. The counter is atomic because the main thread
      // polls it without taking the lock.
      std::lock_guard<std::mutex> lock(mutex);
      if (answer.status == 200) listed.push_back(answer);
      ++answered;
    });
  }
  // Counts answers of every status; that the first four were really listings is checked after the
  // join.
  while (answered < kAnsweredBeforeTheKill)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server.Kill();
  // Riders cut off by the kill come back without a 200 and so stay out of the list. After the join
  // the list can be read without the lock.
  for (std::thread& rider : riders) rider.join();
  ASSERT_GE(listed.size(), static_cast<size_t>(kAnsweredBeforeTheKill));
  ASSERT_LT(listed.size(), static_cast<size_t>(kSubmissions)) << "the kill came too late to test";

  ASSERT_TRUE(server.Start()) << server.log();
  const auto table = TableById(server.port());
  // Goes from the answers to the table and not back: a ride may be in the table although its rider
  // never heard of it, and that is no fault.
  for (const Answer& answer : listed) {
    const int64_t id = answer.body["id"].get<int64_t>();
    ASSERT_EQ(table.count(id), 1u) << "lost: " << answer.body;
    EXPECT_EQ(table.at(id)["score"], answer.body["score"]);
    EXPECT_EQ(table.at(id)["name"], answer.body["name"]);
  }

  // This time no rider is submitting, and whole rows are compared, not just score and name.
  server.Kill();
  ASSERT_TRUE(server.Start()) << server.log();
  const auto again = TableById(server.port());
  for (const auto& [id, row] : table) {
    ASSERT_EQ(again.count(id), 1u) << row;
    EXPECT_EQ(again.at(id), row) << "the same table after a second kill";
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerKilled,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

// Two servers on one PostgreSQL database, as on two machines: their
// verifiers share the queue, and each ride is replayed by exactly one.
TEST(SharedQueue, TwoServersOnOnePostgresReplayEachRideOnce) {
  // Both servers get the same database, which is the only thing that joins them.
  const std::string database = SharedPostgres().NewDatabase("shared");
  TestServer front(database, {"--per-minute", "1000", "--workers", "2"});
  TestServer back(database, {"--per-minute", "1000", "--workers", "2"});
  ASSERT_TRUE(front.Start()) << front.log();
  ASSERT_TRUE(back.Start()) << back.log();
  const std::string ride = WithServersBuild(front.port(), ShippedPerfectRide());
  constexpr int kRides = 24;
  std::vector<Answer> answers(kRides);
  std::vector<std::thread> riders;
  for (int i = 0; i < kRides; ++i) {
    riders.emplace_back([&, i] {
      // Every ride goes to the first server, so one verified by the second must have reached it
      // through the database.
      answers[i] = SubmitRide(front.port(), "Rider", MoveKeyEvent(ride, 100 + 10 * i, 6));
    });
  }
  for (std::thread& rider : riders) rider.join();

  std::map<std::string, int> replays;  // ride id: how often a verifier finished it
  int byTheBack = 0;
  for (const TestServer* server : {&front, &back}) {
    // Read after the riders have their verdicts. Each line telling of a finished replay adds one
    // to its ride, so a ride taken by both servers would show 2.
    std::istringstream lines(server->log());
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (!std::regex_search(line, match, std::regex(R"(ride (\d+) verified)"))) continue;
      ++replays[match[1]];
      if (server == &back) ++byTheBack;
    }
  }
  for (const Answer& answer : answers) {
    ASSERT_EQ(answer.status, 200) << answer.body;
    // The id is printed as bare digits, the form the pattern captured. For a ride that no log
    // mentions, the lookup creates an entry of 0, which fails the comparison.
    EXPECT_EQ(replays[answer.body["id"].dump()], 1) << answer.body;
  }
  // More entries than rides would mean a replay of a ride nobody here submitted; fewer would mean
  // that two riders were given the same id.
  EXPECT_EQ(replays.size(), static_cast<size_t>(kRides));
  EXPECT_GT(byTheBack, 0) << "the second server's verifiers took rides of the first";
  // Asked of the second server, which received none of the submissions.
  EXPECT_EQ(Get(back.port(), "/api/table?limit=100").body["rides"].size(),
            static_cast<size_t>(kRides));
}

}  // namespace
}  // namespace server_test
