/*
 * Runs fades and direct DAC writes on the emulated machine and checks the DAC bytes the host sees.
 * Most tests fill PaletteStaging and run FadeIn or FadeOut; the range tests pass their own
 * 768-byte tables instead. StepsOf turns a fade into a list of 33 snapshots, indexed by step, so a
 * test can check a single step, compare neighbours or look at the two ends. Staged bytes use the
 * full 0 to 255 range while DAC bytes end at 63, so full brightness shows a quarter of the staged
 * value.
 */
#include "display/palette.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "display_fixture.h"
#include "platform/pc.h"

namespace display_test {
namespace {

using Dac = std::array<uint8_t, 768>;

class PaletteTest : public DisplayTest {
 protected:
  Dac LiveDac() const {
    Dac dac;
    std::memcpy(dac.data(), host.lastScreen.dac, dac.size());
    return dac;
  }

  // The DAC after each step of a fade. The host sees the DAC as each retrace
  // begins, before that retrace's step is written; the last step shows only
  // once the fade has returned.
  template <typename Fade>
  std::vector<Dac> StepsOf(Fade fade) {
    std::vector<Dac> seen;
    host.onRetrace = [&](uint64_t, const pc::Screen&) { seen.push_back(LiveDac()); };
    fade();
    // The callback holds a reference to the local vector, so it must be gone before this function
    // returns; a later retrace would otherwise write into a dead object.
    host.onRetrace = nullptr;
    seen.push_back(LiveDac());
    // 33 retraces plus the snapshot after the return make 34 entries. The first shows the DAC from
    // before the fade, and dropping it puts step n at index n.
    seen.erase(seen.begin());
    return seen;
  }
};

struct FadeCase {
  uint8_t staged;
  int step;  // brightness 4 x step of 128
  uint8_t dac;
};

class FadeValueTest : public PaletteTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeValueTest, FadeInStepShowsStagedTimesBrightnessOver512) {
  const FadeCase c = GetParam();
  PaletteStaging[3 * 100 + 1] = c.staged;  // green of colour 100
  std::vector<Dac> steps = StepsOf([] { FadeIn(); });
  ASSERT_EQ(steps.size(), 33u);
  EXPECT_EQ(steps[c.step][3 * 100 + 1], c.dac);
}

TEST_P(FadeValueTest, FadeOutRunsTheSameStepsBackwards) {
  const FadeCase c = GetParam();
  PaletteStaging[3 * 7 + 2] = c.staged;  // blue of colour 7
  std::vector<Dac> steps = StepsOf([] { FadeOut(); });
  ASSERT_EQ(steps.size(), 33u);
  EXPECT_EQ(steps[32 - c.step][3 * 7 + 2], c.dac);
}

// The value is staged x step / 128, rounded down: 255 at step 16 gives 31.9 and so 31, 200 at step
// 8 gives 12.5 and so 12, and 3 at full brightness still gives 0.
INSTANTIATE_TEST_SUITE_P(Intensities, FadeValueTest,
                         ::testing::Values(FadeCase{255, 32, 63}, FadeCase{255, 16, 31},
                                           FadeCase{255, 0, 0}, FadeCase{255, 1, 1},
                                           FadeCase{3, 32, 0}, FadeCase{4, 32, 1},
                                           FadeCase{128, 32, 32}, FadeCase{200, 8, 12},
                                           FadeCase{0, 32, 0}));

TEST_F(PaletteTest, AFadeTakes33RetracesAndWritesEachStepAtTheStartOfOne) {
  for (int i = 0; i < 768; ++i) PaletteStaging[i] = static_cast<uint8_t>(255 - i % 256);
  const uint64_t frame = pc::FrameNumber();
  FadeIn();
  EXPECT_EQ(pc::FrameNumber() - frame, 33u);
  // Returned straight after the last retrace began, still inside it.
  EXPECT_TRUE(InVerticalRetrace());
  EXPECT_TRUE(pc::InterruptsEnabled());
}

TEST_F(PaletteTest, EveryStepOfAFadeInIsAtLeastAsBrightAsTheOneBefore) {
  // 37 is odd, so each run of 256 entries takes every byte value once and the rounding is tried on
  // all of them.
  for (int i = 0; i < 768; ++i) PaletteStaging[i] = static_cast<uint8_t>(i * 37 + 11);
  std::vector<Dac> steps = StepsOf([] { FadeIn(); });
  ASSERT_EQ(steps.size(), 33u);
  for (int i = 0; i < 768; ++i) {
    EXPECT_EQ(steps.front()[i], 0) << i;
    EXPECT_EQ(steps.back()[i], PaletteStaging[i] / 4) << i;
    for (size_t s = 1; s < steps.size(); ++s) ASSERT_GE(steps[s][i], steps[s - 1][i]) << i;
  }
}

TEST_F(PaletteTest, FadeInRightAfterFadeInGoesBlackForOneFrameFirst) {
  for (int i = 0; i < 768; ++i) PaletteStaging[i] = 255;
  FadeIn();
  std::vector<Dac> steps = StepsOf([] { FadeIn(); });
  EXPECT_EQ(steps.front(), Dac{});
  EXPECT_EQ(steps.back()[0], 63);
}

TEST_F(PaletteTest, AfterFadeOutTheWorkingPaletteAndTheDacAreBlack) {
  for (int i = 0; i < 768; ++i) PaletteStaging[i] = static_cast<uint8_t>(i);
  FadeIn();
  FadeOut();
  for (int i = 0; i < 768; ++i) ASSERT_EQ(WorkingPalette[i], 0) << i;
  EXPECT_EQ(LiveDac(), Dac{});
}

TEST_F(PaletteTest, ARangeFadeLeavesTheColoursOutsideTheRangeAlone) {
  uint8_t before[768];
  uint8_t source[768];
  for (int i = 0; i < 768; ++i) {
    // Values 1 to 61 are neither black nor the 63 the fade ends on, so a colour wrongly faded
    // outside the range can't pass unnoticed.
    before[i] = static_cast<uint8_t>(i % 61 + 1);
    source[i] = 252;
  }
  WriteDacRange(0, 256, before);
  FadeRangeIn(48, 16, source);
  Dac dac = LiveDac();
  for (int i = 0; i < 768; ++i) {
    const bool inside = i >= 3 * 48 && i < 3 * 64;
    ASSERT_EQ(dac[i], inside ? 63 : before[i]) << i;
  }
}

TEST_F(PaletteTest, WriteDacRangeWritesExactlyTheGivenColours) {
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i % 64);
  uint8_t zero[768] = {};
  WriteDacRange(0, 256, zero);
  // The table is indexed from colour 0 whatever the first colour is: colour 250 comes from
  // palette[750], which is 46, not from palette[0].
  WriteDacRange(250, 6, palette);
  Dac dac = LiveDac();
  for (int i = 0; i < 768; ++i) ASSERT_EQ(dac[i], i >= 750 ? palette[i] : 0) << i;
  EXPECT_TRUE(pc::InterruptsEnabled());
}

TEST_F(PaletteTest, WriteDacRangeOnRetraceWritesAtTheStartOfTheNextRetrace) {
  uint8_t palette[768];
  for (int i = 0; i < 768; ++i) palette[i] = 40;
  const uint64_t frame = pc::FrameNumber();
  WriteDacRangeOnRetrace(0, 256, palette);
  EXPECT_EQ(pc::FrameNumber(), frame + 1);
  EXPECT_TRUE(InVerticalRetrace());
  EXPECT_EQ(LiveDac()[767], 40);
}

}  // namespace
}  // namespace display_test
