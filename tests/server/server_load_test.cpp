// 200 riders submitting at the same moment over loopback to a server with 4
// verifier processes: every ride is verified and listed, none lost. Prints
// the verification throughput and the time from submission to answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <atomic>
#include <cstdio>
#include <thread>

#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

constexpr int kRiders = 200;
constexpr int kVerifiers = 4;

TEST(ServerLoad, TwoHundredRidersAtOnceAreAllVerified) {
  TestServer server((TestFolder() / "rides.sqlite").string(),
                    {"--per-minute", "1000", "--per-address", "1000", "--workers", std::to_string(kVerifiers)});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  std::vector<std::string> recordings;
  for (int i = 0; i < kRiders; ++i) recordings.push_back(MoveKeyEvent(ride, 100 + 2 * i, 6));

  std::vector<Answer> answers(kRiders);
  std::vector<double> seconds(kRiders);
  std::atomic<int> ready{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> riders;
  for (int i = 0; i < kRiders; ++i) {
    riders.emplace_back([&, i] {
      ++ready;
      while (!go) std::this_thread::yield();
      const auto start = std::chrono::steady_clock::now();
      answers[i] = SubmitRide(server.port(), "Rider", recordings[i]);
      seconds[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
  }
  while (ready < kRiders) std::this_thread::yield();
  const auto start = std::chrono::steady_clock::now();
  go = true;
  for (std::thread& rider : riders) rider.join();
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::set<int64_t> ids;
  for (int i = 0; i < kRiders; ++i) {
    ASSERT_EQ(answers[i].status, 200) << "rider " << i << ": " << answers[i].body;
    ids.insert(answers[i].body["id"].get<int64_t>());
  }
  EXPECT_EQ(ids.size(), static_cast<size_t>(kRiders)) << "every ride stored once";
  for (int64_t id : ids) {
    const Answer stored = Get(server.port(), "/api/rides/" + std::to_string(id));
    ASSERT_EQ(stored.status, 200) << "ride " << id << " " << stored.body;
  }

  std::sort(seconds.begin(), seconds.end());
  const double median = seconds[kRiders / 2];
  const double p99 = seconds[kRiders * 99 / 100];
  std::printf("%d rides, %d verifiers: %.1f rides/s verified; submit to answer median %.2f s, "
              "99th percentile %.2f s, all in %.1f s\n",
              kRiders, kVerifiers, kRiders / total, median, p99, total);
  RecordProperty("ridesPerSecond", std::to_string(kRiders / total));
  RecordProperty("medianSeconds", std::to_string(median));
  RecordProperty("p99Seconds", std::to_string(p99));
}

}  // namespace
}  // namespace server_test
