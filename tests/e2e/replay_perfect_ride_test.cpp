// The ride the autopilot found, shipped as a replay, still reaches the finish
// through the real program: the level stays passable as it changes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/game_run.h"
#include "support/file_bytes.h"

namespace {

const char* const kReplay = ZEPO_SOURCE_DIR "/assets/replays/perfect-ride.rec";

// The deliveries the autopilot reported in the replay's closing comment.
int ReportedDeliveries() {
  std::smatch match;
  const std::string all = testing_files::ReadWholeFile(kReplay);
  if (!std::regex_search(all, match, std::regex("# autopilot finished deliveries (\\d+)"))) {
    return -1;
  }
  return std::stoi(match[1]);
}

TEST(PerfectRide, ReplayReachesTheFinishWithoutACollision) {
  const int reported = ReportedDeliveries();
  ASSERT_GT(reported, 0) << "the replay names no finished ride";

  e2e::GameRunOptions options;
  options.hostOptions = {"--replay", kReplay};
  options.frames = 12000;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");

  bool rested = false;
  long long deliveries = -1;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") continue;
    if (line.Number("progress") == 99 && line.Number("speed") == 0) {
      rested = true;
      deliveries = line.Number("deliveries");
      break;
    }
    const long long status = line.Number("flowStatus");
    ASSERT_TRUE(status == 0) << "collision at frame " << line.Number("frame") << ", progress "
                             << line.Number("progress");
  }
  EXPECT_TRUE(rested) << "the ride never came to rest after the finish";
  EXPECT_EQ(deliveries, reported);

  // Then the finished ride's screens: result, name entry, the table.
  bool sawResult = false, sawNameEntry = false, sawCrash = false;
  for (const testing_trace::TraceLine& line : run.trace) {
    sawResult |= line.Text("screen") == "result";
    sawNameEntry |= line.Text("screen") == "nameEntry";
    sawCrash |= line.Text("screen") == "crash";
  }
  EXPECT_TRUE(sawResult);
  EXPECT_TRUE(sawNameEntry);
  EXPECT_FALSE(sawCrash);
}

}  // namespace
