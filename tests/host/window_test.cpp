// The window's picture area and its pacing to the emulated display.
#include <gtest/gtest.h>

#include "host/frame_pacing.h"
#include "host/window_geometry.h"

namespace {

TEST(PictureArea, IsTheLargestCentredFourByThreeArea) {
  struct Case {
    int width, height;
    PictureRect area;
  };
  const Case cases[] = {
      {960, 720, {0, 0, 960, 720}},      // the window as it opens at scale 3
      {960, 600, {80, 0, 800, 600}},     // wider: bars left and right
      {1920, 1080, {240, 0, 1440, 1080}},
      {800, 1000, {0, 200, 800, 600}},   // taller: bars above and below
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
    int width, height, largest, factor;
    int pictureWidth = 320, pictureHeight = 200;
  };
  const Case cases[] = {
      {320, 240, 16, 2},    // 240 lines need 2 x 200
      {960, 720, 16, 4},    // 720 lines need 4 x 200
      {1440, 1080, 16, 6},
      {1280, 960, 3, 3},    // bounded by the largest factor
      {10, 5, 16, 1},
      {960, 720, 16, 2, 720, 400},   // the text mode: 720 lines need 2 x 400
      {1440, 1080, 16, 3, 720, 400},
      {640, 480, 16, 2, 720, 400},   // 480 lines need 2 x 400, though 720 columns fit
  };
  for (const Case& c : cases) {
    PictureRect area{0, 0, c.width, c.height};
    int factor = SharpScaleFactor(area, c.largest, c.pictureWidth, c.pictureHeight);
    EXPECT_EQ(factor, c.factor) << c.width << "x" << c.height << " of " << c.pictureWidth;
    if (factor < c.largest) {
      EXPECT_GE(factor * c.pictureWidth, c.width);
      EXPECT_GE(factor * c.pictureHeight, c.height);
    }
  }
}

constexpr uint64_t kMs = 1000000;

TEST(FramePacing, SleepsUntilEachFrameIsDueAtSeventyPerSecond) {
  FramePacer pacer;
  EXPECT_EQ(PaceFrame(pacer, 100, 5000 * kMs), 0u);  // the first frame sets the start
  EXPECT_EQ(PaceFrame(pacer, 101, 5000 * kMs), 1000 * kMs / 70);
  EXPECT_EQ(FrameDueNanos(pacer, 170), 6000 * kMs);  // 70 frames: one second
  EXPECT_EQ(FrameDueNanos(pacer, 100 + 7000), 105000 * kMs);  // no drift over 100 s
  EXPECT_EQ(PaceFrame(pacer, 102, 5035 * kMs), 0u);  // due at 5028.6 ms: late, no resync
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

}  // namespace
