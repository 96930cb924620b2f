// The once-per-frame poll of the scan code.
#include "input/input_poll.h"

#include "input/input_fixture.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"

namespace {

class InputPollTest : public InputTest {
 protected:
  // The base set-up must run first: it powers on the PC whose keyboard vector the handler takes,
  // and it resets the state the handler writes.
  void SetUp() override {
    InputTest::SetUp();
    InstallKeyboardHandler();
  }
};

// Packs a poll result with the change in the high byte and the current code in the low byte, so
// Word(0xCD, 0x80) is 0x80CD.
uint16_t Word(uint8_t current, uint8_t change) {
  return static_cast<uint16_t>(change << 8 | current);
}

TEST_F(InputPollTest, KeySentBeforeThePollIsSeenByIt) {
  // Sent without Press, so no idle pass has served the interrupt yet and the poll has to let it
  // in.
  pc::KeyboardSendScanCode(0x1C);
  EXPECT_EQ(PollInput(), Word(0x1C, 0x1C));
  EXPECT_EQ(CurrentScanCode, 0x1C);
  EXPECT_EQ(PreviousScanCode, 0x00);
}

TEST_F(InputPollTest, BreakCodeIsANewEventForOnePoll) {
  Press({0x4D});
  EXPECT_EQ(PollInput(), Word(0x4D, 0x4D));
  Press({0xCD});
  // The change is the old code XOR the new one: 0x4D ^ 0xCD = 0x80, the release bit. With no new
  // event the next poll gives 0xCD ^ 0xCD = 0.
  EXPECT_EQ(PollInput(), Word(0xCD, 0x80));
  EXPECT_EQ(PreviousScanCode, 0x4D);
  EXPECT_EQ(PollInput(), Word(0xCD, 0x00));
}

TEST_F(InputPollTest, HeldKeyGivesNoChangeBetweenPolls) {
  Press({0x4B});
  PollInput();
  Press({0x4B, 0x4B});  // the key repeats
  EXPECT_EQ(PollInput(), Word(0x4B, 0x00));
  EXPECT_EQ(ScanCodeChange, 0);
  EXPECT_EQ(KeyState.left[0], -1);
}

TEST_F(InputPollTest, OnlyTheLatestEventCounts) {
  Press({0x19, 0x99, 0x01});
  EXPECT_EQ(PollInput(), Word(0x01, 0x01));
}

TEST_F(InputPollTest, UpdateScanCodesReadsLastScanCode) {
  LastScanCode = 0x24;
  EXPECT_EQ(UpdateScanCodes(), Word(0x24, 0x24));
  LastScanCode = 0x25;
  EXPECT_EQ(UpdateScanCodes(), Word(0x25, 0x24 ^ 0x25));
  EXPECT_EQ(PreviousScanCode, 0x24);
}

TEST_F(InputPollTest, KeyboardModeLeavesTheWordsToTheHandler) {
  KeyState.right[0] = -1;
  JoystickState.xHigh[0] = 0;  // would read as deflected if the stick were asked
  PollInput();
  EXPECT_EQ(KeyState.right[0], -1);
  EXPECT_EQ(KeyState.left[0], 0);
}

}  // namespace
