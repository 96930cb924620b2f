/*
 * Checks how the game enters and leaves its video mode, and how it waits for the retrace. The
 * first tests power on a test PC themselves, because the BIOS mode found at the start matters to
 * them. The retrace tests use the shared fixture and follow time through the frame number and the
 * host's retrace hook.
 */
#include "display/video_mode.h"

#include <gtest/gtest.h>

#include "display/display_reset.h"
#include "display/palette.h"
#include "display_fixture.h"
#include "platform/pc.h"
#include "support/test_pc.h"

namespace display_test {
namespace {

TEST(EnterGameVideoMode, UnchainsMode13WithLinesOf82BytesAndKeepsTheOtherBits) {
  ResetDisplaySubsystem();
  testing_pc::TestHost host;
  testing_pc::PowerOnTestPc(host, testing_pc::ScratchDirectory("video-mode"));
  // What the BIOS mode leaves in the registers the game changes.
  pc::BiosSetVideoMode(0x13);
  // The registers are read in plain mode 13h first, so the checks below show which bits the game
  // changes and that the others stay.
  const uint8_t memoryMode = ReadRegister(kSequencer, 0x04);
  const uint8_t underline = ReadRegister(kCrtc, 0x14);
  const uint8_t modeControl = ReadRegister(kCrtc, 0x17);
  WriteRegister(kSequencer, 0x02, 0x03);
  // Back to text mode, so that this is the mode saved and the game has to set 13h itself.
  pc::BiosSetVideoMode(0x03);

  EnterGameVideoMode();

  EXPECT_EQ(pc::BiosGetVideoMode(), 0x13);
  EXPECT_EQ(savedVideoMode, 0x03);
  // Chain-4 goes off here, and the next two checks cover the change from doubleword to byte
  // addressing. Offset 0x29 is 41 words, or 82 bytes a line.
  EXPECT_EQ(ReadRegister(kSequencer, 0x04), memoryMode & ~0x08);
  EXPECT_EQ(ReadRegister(kCrtc, 0x14), underline & ~0x40);
  EXPECT_EQ(ReadRegister(kCrtc, 0x17), modeControl | 0x40);
  EXPECT_EQ(ReadRegister(kCrtc, 0x13), 0x29);
  EXPECT_EQ(ReadRegister(kSequencer, 0x02), 0x0F);
  for (int i = 0; i < 768; ++i) ASSERT_EQ(host.lastScreen.dac[i], 0) << "DAC byte " << i;
  EXPECT_TRUE(pc::InterruptsEnabled());
}

// Bit 7 of a BIOS mode number asks to keep video memory. It is dropped on restoring, so 0x93 comes
// back as 0x13.
struct RestoreCase {
  uint8_t modeAtStart;
  uint8_t modeRestored;
};

class RestoreVideoModeTest : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreVideoModeTest, SetsTheModeFoundAtStartWithoutTheKeepMemoryFlag) {
  ResetDisplaySubsystem();
  testing_pc::TestHost host;
  testing_pc::PowerOnTestPc(host, testing_pc::ScratchDirectory("restore-mode"));
  pc::BiosSetVideoMode(GetParam().modeAtStart);
  EnterGameVideoMode();
  RestoreVideoMode();
  EXPECT_EQ(pc::BiosGetVideoMode(), GetParam().modeRestored);
}

INSTANTIATE_TEST_SUITE_P(StartModes, RestoreVideoModeTest,
                         ::testing::Values(RestoreCase{0x03, 0x03}, RestoreCase{0x83, 0x03},
                                           RestoreCase{0x93, 0x13}));

class RetraceTest : public DisplayTest {
 protected:
  // Somewhere in the middle of the shown lines.
  static void WaitForActiveDisplay() {
    // Bit 0 is set while no pixels are shown and bit 3 during vertical retrace, so both are clear
    // only within a shown line.
    while ((pc::In(kStatus) & 0x09) != 0) {
    }
  }
};

TEST_F(RetraceTest, WaitRetraceStartReturnsAtTheNextRetraceFromAnywhereInTheFrame) {
  // Called inside a retrace, the wait must let that one pass and return at the next. Called from
  // the shown lines, it returns at the first to come.
  for (bool fromRetrace : {false, true}) {
    WaitRetraceStart();
    if (!fromRetrace) WaitForActiveDisplay();
    const uint64_t frame = pc::FrameNumber();
    WaitRetraceStart();
    EXPECT_EQ(pc::FrameNumber(), frame + 1) << "from retrace " << fromRetrace;
    EXPECT_TRUE(InVerticalRetrace()) << "from retrace " << fromRetrace;
  }
}

TEST_F(RetraceTest, BlackenDacKeepsInterruptsOffThroughTheRetraceWait) {
  uint8_t colours[768];
  for (int i = 0; i < 768; ++i) colours[i] = static_cast<uint8_t>(i % 64);
  WriteDacRange(0, 256, colours);
  int retracesWithInterruptsOn = 0;
  int retraces = 0;
  host.onRetrace = [&](uint64_t, const pc::Screen&) {
    ++retraces;
    if (pc::InterruptsEnabled()) ++retracesWithInterruptsOn;
  };
  BlackenDac();
  host.onRetrace = nullptr;
  // Without this count the check below would also pass if no retrace had happened.
  EXPECT_EQ(retraces, 1);
  EXPECT_EQ(retracesWithInterruptsOn, 0);
  EXPECT_TRUE(pc::InterruptsEnabled());
  for (int i = 0; i < 768; ++i) ASSERT_EQ(host.lastScreen.dac[i], 0) << "DAC byte " << i;
}

}  // namespace
}  // namespace display_test
