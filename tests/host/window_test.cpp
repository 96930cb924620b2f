// The window's picture area and its pacing to the emulated display; the
// turns a host that yields only when it must gives its event loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/frame_pacing.h"
#include "host/desktop/window_geometry.h"

namespace {

TEST(PictureArea, IsTheLargestCentredFourByThreeArea) {
  struct Case {
    int width, height;
    PictureRect area;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},   // the window as it opens at scale 3
      {960, 600, {80, 0, 800, 600}},  // wider: bars left and right
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}},  // taller: bars above and below
      {321, 240, {0, 0, 320, 240}},
      {0, 200, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    PictureRect area = PictureArea(c.width, c.height);
    EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.width, c.area.width) << c.width << "x" << c.height;
    EXPECT_EQ(area.height, c.area.height) << c.width << "x" << c.height;
  }
}

TEST(SharpScaleFactor, CoversTheAreaSoTheSmoothStepOnlyShrinks) {
  struct Case {
    int area, source, largest, factor;
  };
  const Case cases[] = {
      {240, 200, 16, 2},  // 240 lines need 2 x 200
      {320, 320, 16, 1},  // an exact multiple stays plain repetition
      {720, 200, 16, 4},  // 720 lines need 4 x 200
      {960, 320, 16, 3},   {1080, 200, 16, 6},
      {2160, 200, 16, 11},                      // 4K full screen
      {2880, 320, 16, 9},  {960, 200, 3, 3},    // bounded by the largest factor
      {5, 200, 16, 1},     {1600, 720, 16, 3},  // a text mode picture across
      {1200, 400, 16, 3},  {720, 400, 16, 2},   // the text mode: 720 lines need 2 x 400
      {960, 720, 16, 2},   {1080, 400, 16, 3},
      {640, 720, 16, 1},  // 720 columns fit into 640: no enlargement across
      {480, 400, 16, 2},  // though 480 lines need 2 x 400
      {100, 0, 16, 1},    // no picture: no enlargement
  };
  for (const Case& c : cases) {
    const int factor = SharpScaleFactor(c.area, c.source, c.largest);
    EXPECT_EQ(factor, c.factor) << c.area << " over " << c.source;
    if (factor < c.largest && c.source > 0) {
      EXPECT_GE(factor * c.source, c.area);
    }
  }
}

constexpr uint64_t kMs = 1000000;

TEST(FramePacing, SleepsUntilEachFrameIsDueAtSeventyPerSecond) {
  FramePacer pacer;
  EXPECT_EQ(PaceFrame(pacer, 100, 5000 * kMs), 0u);  // the first frame sets the start
  EXPECT_EQ(PaceFrame(pacer, 101, 5000 * kMs), 1000 * kMs / 70);
  EXPECT_EQ(FrameDueNanos(pacer, 170), 6000 * kMs);           // 70 frames: one second
  EXPECT_EQ(FrameDueNanos(pacer, 100 + 7000), 105000 * kMs);  // no drift over 100 s
  EXPECT_EQ(PaceFrame(pacer, 102, 5035 * kMs), 0u);           // due at 5028.6 ms: late, no resync
  EXPECT_EQ(pacer.resyncs, 0u);
  EXPECT_EQ(PaceFrame(pacer, 103, 5040 * kMs), 2857142u);  // due at 5042.857 ms
}

TEST(FramePacing, FarBehindStartsAfreshInsteadOfRacing) {
  FramePacer pacer;
  PaceFrame(pacer, 0, 1000 * kMs);
  // Frame 10 was due at about 1143 ms; at 1500 ms the host is 25 frames behind.
  EXPECT_EQ(PaceFrame(pacer, 10, 1500 * kMs), 0u);
  EXPECT_EQ(pacer.resyncs, 1u);
  EXPECT_EQ(FrameDueNanos(pacer, 10), 1500 * kMs);
  EXPECT_EQ(PaceFrame(pacer, 11, 1500 * kMs), 1000 * kMs / 70);
}

// A host that gives its event loop a turn only when it must, as the browser's
// worker does: each frame costs the machine frameCost, and a turn lasts until
// the next display frame. What ten seconds of that give.
struct TurnsRun {
  int frames = 0;
  int turns = 0;
  uint64_t longestWithoutTurn = 0;
};

TurnsRun RunGivingTurns(uint64_t frameCost, uint64_t displayFrame) {
  const uint64_t start = 1000 * kMs, end = start + 10000 * kMs;
  FramePacer pacer;
  TurnsRun run;
  uint64_t now = start, lastTurn = start;
  for (uint64_t frame = 0; now < end; ++frame) {
    now += frameCost;
    run.frames += 1;
    const uint64_t wait = PaceFrame(pacer, frame, now);
    if (!GivesTurn(wait, now, lastTurn)) continue;
    run.turns += 1;
    run.longestWithoutTurn = std::max(run.longestWithoutTurn, now - lastTurn);
    now = (now / displayFrame + 1) * displayFrame;
    lastTurn = now;
  }
  return run;
}

TEST(FramePacing, TurnsComeOnceADisplayFrameAndEveryFrameOnASlowMachine) {
  const uint64_t display = 1000 * kMs / 60;
  // Quick enough: 70 frames a second, a turn at each of the 60 display
  // frames, the frames due already in between following at once.
  const TurnsRun quick = RunGivingTurns(kMs / 3, display);
  EXPECT_NEAR(quick.frames, 700, 2);
  EXPECT_NEAR(quick.turns, 600, 2);
  EXPECT_LT(quick.longestWithoutTurn, kMs);
  // Too slow for 70 frames a second (20 ms a frame): still a turn after
  // every frame, never a frame's time and more without one.
  const TurnsRun slow = RunGivingTurns(20 * kMs, display);
  EXPECT_EQ(slow.turns, slow.frames);
  EXPECT_LE(slow.longestWithoutTurn, 20 * kMs);
}

}  // namespace
