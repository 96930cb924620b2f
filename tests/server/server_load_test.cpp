// Riders submitting at the same moment over loopback to a server with 4
// verifier processes, on SQLite and on PostgreSQL: every ride is answered at
// once, decided and stored once, none lost. Prints the figures as a
// measurement (none of them decides the test): rides verified a second, the
// time from submission to verdict, GET /api/table while the burst is
// verified, and the server's memory before and after. 200 riders; set
// ZEPO_LOAD_RIDERS for another number (ZEPO_LOAD_RIDERS=500 for the figures of 500).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "server/raw_http.h"
#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

constexpr int kDefaultRiders = 200;
constexpr int kVerifiers = 4;
// Riders ask for their ride as the server's Retry-After says, a little faster.
constexpr auto kRiderPoll = std::chrono::milliseconds(250);
// The table reader rests this long between two looks, so it measures GET /api/table under the
// burst without becoming a burst of its own.
constexpr auto kTableLook = std::chrono::milliseconds(20);

// Text without a leading number makes atoi return 0, so an unset or empty variable, a word, zero
// and a negative number all fall back to the default of 200.
int Riders() {
  const char* asked = std::getenv("ZEPO_LOAD_RIDERS");
  const int riders = asked != nullptr ? std::atoi(asked) : 0;
  return riders > 0 ? riders : kDefaultRiders;
}

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Takes its own copy, so sorting leaves the caller's order alone. The index is size * percent /
// 100, held to the last element: of 200 values the median is index 100 and the 99th percentile
// index 198. An empty list gives 0.
double Percentile(std::vector<double> values, int percent) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

class ServerLoad : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerLoad, RidersAtOnceAreAllAnsweredAndDecidedOnce) {
  const int riders = Riders();
  const std::string database = FreshDatabase(GetParam(), "load");
  // The riders share one loopback address, so these figures are set far above their number; an
  // answer refusing the excess would fail the status check below.
  TestServer server(database, {"--per-minute", "100000", "--per-address", "100000", "--connections",
                               "100000", "--workers", std::to_string(kVerifiers)});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  std::vector<std::string> recordings;
  // Two identical recordings would count as copies, so each rider gets a different pair of
  // numbers: rider 0 has 100 and 6, rider 499 has 599 and 6, rider 500 has 100 and 7.
  for (int i = 0; i < riders; ++i)
    recordings.push_back(MoveKeyEvent(ride, 100 + i % 500, 6 + i / 500));
  const uint64_t memoryBefore = CurrentMemory(server.pid());

  std::vector<Answer> answers(riders);
  std::vector<double> seconds(riders);
  // The three atomics are a starting gate: riders count themselves ready and spin until go is set,
  // so starting the threads is no part of the measured time. The count in done ends the table
  // reader.
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < riders; ++i) {
    // The index is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, i] {
      ++ready;
      while (!go) std::this_thread::yield();
      const auto start = std::chrono::steady_clock::now();
      Answer answer = Post(server.port(), "/api/rides",
                           nlohmann::json{{"name", "Rider"}, {"recording", recordings[i]}}.dump());
      const std::string path = "/api/rides/" + answer.body.value("id", nlohmann::json()).dump();
      // Status 202 means the ride is still undecided; another status ends the wait. The time taken
      // therefore includes up to one poll interval after the decision itself.
      while (answer.status == 202) {
        std::this_thread::sleep_for(kRiderPoll);
        answer = Get(server.port(), path);
      }
      // The vectors have their full size before the threads start and a rider writes only to its
      // own index, so no lock is needed. Counting in done comes last.
      seconds[i] = Seconds(std::chrono::steady_clock::now() - start);
      answers[i] = answer;
      ++done;
    });
  }
  std::vector<double> tableSeconds;
  // Only this thread writes tableSeconds, and it is read after the join.
  std::thread table([&] {
    while (!go) std::this_thread::yield();
    while (done < riders) {
      const auto start = std::chrono::steady_clock::now();
      const Answer listed = Get(server.port(), "/api/table");
      tableSeconds.push_back(Seconds(std::chrono::steady_clock::now() - start));
      EXPECT_EQ(listed.status, 200);
      std::this_thread::sleep_for(kTableLook);
    }
  });
  while (ready < riders) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  go = true;
  for (std::thread& rider : threads) rider.join();
  // Taken before the table reader is joined, so its last look and rest do not lengthen the riders'
  // total.
  const double total = Seconds(std::chrono::steady_clock::now() - start);
  table.join();
  const uint64_t memoryAfter = CurrentMemory(server.pid());

  std::set<int64_t> ids;
  int listed = 0;
  for (int i = 0; i < riders; ++i) {
    // Stops the test here because the lines below read an id from the body, which an answer of
    // another kind need not have.
    ASSERT_TRUE(answers[i].status == 200 || answers[i].status == 422)
        << "rider " << i << ": " << answers[i].status << " " << answers[i].body;
    if (answers[i].status == 422) {
      EXPECT_NE(answers[i].body.value("error", "").find("a copy of ride"), std::string::npos)
          << "only a moved event that changed nothing makes a ride another's copy: "
          << answers[i].body;
    }
    listed += answers[i].status == 200;
    // A refused copy has an id as well. An id given out twice would collapse in the set and leave
    // it smaller than the number of riders.
    ids.insert(answers[i].body["id"].get<int64_t>());
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(riders)) << "every ride stored once";
  // The request asks for at most 100 rows, so 200 listed rides are expected as 100 and 80 as 80.
  EXPECT_EQ(Get(server.port(), "/api/table?limit=100").body["rides"].size(),
            static_cast<size_t>(std::min(listed, 100)));

  std::printf(
      "%s, %d riders at once, %d verifiers: %.1f rides/s decided (%d listed); submit to "
      "verdict median %.2f s, 99th percentile %.2f s, all in %.1f s; GET /api/table "
      "meanwhile (%zu asked) median %.1f ms, 99th percentile %.1f ms; server memory "
      "%llu MiB before, %llu MiB after\n",
      BackendName(GetParam()), riders, kVerifiers, riders / total, listed, Percentile(seconds, 50),
      Percentile(seconds, 99), total, tableSeconds.size(), 1000 * Percentile(tableSeconds, 50),
      1000 * Percentile(tableSeconds, 99), static_cast<unsigned long long>(memoryBefore >> 20),
      static_cast<unsigned long long>(memoryAfter >> 20));
  RecordProperty("ridesPerSecond", std::to_string(riders / total));
  RecordProperty("medianSeconds", std::to_string(Percentile(seconds, 50)));
  RecordProperty("p99Seconds", std::to_string(Percentile(seconds, 99)));
  RecordProperty("tableP99Milliseconds", std::to_string(1000 * Percentile(tableSeconds, 99)));
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerLoad,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

}  // namespace
}  // namespace server_test
