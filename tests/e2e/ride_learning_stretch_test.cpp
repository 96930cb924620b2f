// The first quarter minute of the ride teaches the steering: short taps of the
// cursor keys, each taken back by a tap the other way, deliver the first
// arrows, while a rider who never steers still does not reach the finish.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_run.h"

namespace {

const char kToTheRide[] = "100 key tap enter\n180 key tap esc\n";
constexpr long long kLearningStretchTopRow = 1100;  // the rider is ten rows below the top

struct Tap {
  long long frame;
  const char* key;
  int frames;  // how long the key is held
};

// A tap toward each of the first four arrows and one back, 4 to 6 frames each.
const Tap kShortTaps[] = {
    {450, "right", 4}, {530, "left", 4},    // to the right arrow of row 1154
    {700, "right", 4}, {760, "left", 4},    // one column on, row 1134
    {960, "left", 6},  {1110, "right", 6},  // across to the left arrow of row 1111
    {1280, "left", 4}, {1340, "right", 4},  // one column on, row 1103
};

std::string Script(const Tap* taps, size_t count) {
  std::string script = kToTheRide;
  for (size_t i = 0; i < count; ++i) {
    script += std::to_string(taps[i].frame) + " key down " + taps[i].key + "\n";
    script += std::to_string(taps[i].frame + taps[i].frames) + " key up " + taps[i].key + "\n";
  }
  return script;
}

TEST(LearningStretch, ShortTapsDeliverTheFirstArrowsWithoutACollision) {
  e2e::GameRunOptions options;
  options.input = Script(kShortTaps, sizeof kShortTaps / sizeof kShortTaps[0]);
  options.frames = 1500;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  long long deliveries = -1;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") continue;
    ASSERT_EQ(line.Number("flowStatus"), 0) << "collision at frame " << line.Number("frame");
    if ((line.Number("viewY") >> 5) < kLearningStretchTopRow) break;
    deliveries = line.Number("deliveries");
  }
  EXPECT_GE(deliveries, 3);
}

TEST(LearningStretch, ARideWithoutSteeringEndsAfterItAndBeforeTheFinish) {
  e2e::GameRunOptions options;
  options.input = kToTheRide;
  options.frames = 12000;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  bool crashed = false;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") continue;
    if (line.Number("flowStatus") == 0) continue;
    crashed = true;
    EXPECT_LT(line.Number("viewY") >> 5, kLearningStretchTopRow) << "crashed while learning";
    EXPECT_LT(line.Number("progress"), 99);
    break;
  }
  EXPECT_TRUE(crashed) << "a ride without steering reached the finish";
}

}  // namespace
