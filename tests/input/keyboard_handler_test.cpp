// The game's keyboard interrupt and the key state it keeps.
#include "input/keyboard_handler.h"

#include <vector>

#include "input/input_fixture.h"

namespace {

class KeyboardHandlerTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    InstallKeyboardHandler();
  }
};

struct Words {
  int16_t left, right, up, down, fire1, fire2;
};

// Copies the words of controller 0 at this moment; later key events do not change the copy.
Words Controller0() {
  return {KeyState.left[0], KeyState.right[0], KeyState.up[0],
          KeyState.down[0], KeyState.fire1[0], KeyState.fire2[0]};
}

// Compares word by word, so that a failure names the control that differs.
void ExpectWords(const Words& expected) {
  const Words actual = Controller0();
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.up, expected.up);
  EXPECT_EQ(actual.down, expected.down);
  EXPECT_EQ(actual.fire1, expected.fire1);
  EXPECT_EQ(actual.fire2, expected.fire2);
}

// One byte sequence as the keyboard sends it, with the scan code that must be left in LastScanCode
// and the words of controller 0 afterwards.
struct KeyCase {
  const char* what;
  std::vector<uint8_t> bytes;
  uint8_t lastScanCode;
  Words words;
};

// A release is the make code with bit 7 set: 0x4B becomes 0xCB. Bytes the handler drops leave
// LastScanCode as it was, so the released cursor key ends at 0xC8 although 0xE0 and 0xAA follow
// it.
const KeyCase kKeyCases[] = {
    {"keypad left", {0x4B}, 0x4B, {-1, 0, 0, 0, 0, 0}},
    {"keypad left released", {0x4B, 0xCB}, 0xCB, {0, 0, 0, 0, 0, 0}},
    {"all six controls", {0x4B, 0x4D, 0x48, 0x50, 0x38, 0x39}, 0x39, {-1, -1, -1, -1, -1, -1}},
    // Cursor block: prefix and fake left Shift around the plain code.
    {"cursor block up", {0xE0, 0x2A, 0xE0, 0x48}, 0x48, {0, 0, -1, 0, 0, 0}},
    {"cursor block up released",
     {0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA},
     0xC8,
     {0, 0, 0, 0, 0, 0}},
    {"cursor block right", {0xE0, 0x4D}, 0x4D, {0, -1, 0, 0, 0, 0}},
    {"right Alt is fire 1", {0xE0, 0x38}, 0x38, {0, 0, 0, 0, -1, 0}},
    {"right Shift recorded, unmapped", {0x36}, 0x36, {0, 0, 0, 0, 0, 0}},
    {"Esc recorded", {0x01}, 0x01, {0, 0, 0, 0, 0, 0}},
    // Two keys held: releasing one leaves the other.
    {"two keys independent", {0x4B, 0x4D, 0xCB}, 0xCB, {0, -1, 0, 0, 0, 0}},
    {"left Shift, Ctrl, NumLock vanish",
     {0x2A, 0x1D, 0x45, 0xAA, 0x9D, 0xC5},
     0x00,
     {0, 0, 0, 0, 0, 0}},
    {"Pause vanishes", {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}, 0x00, {0, 0, 0, 0, 0, 0}},
    {"prefix alone vanishes", {0x1C, 0xE0}, 0x1C, {0, 0, 0, 0, 0, 0}},
    // Ctrl-Alt-Del is three ordinary events to the game.
    {"Ctrl-Alt-Del", {0x1D, 0x38, 0x53}, 0x53, {0, 0, 0, 0, -1, 0}},
    // Controller 1's keys are never compared.
    {"controller 1's keys", {0x11, 0x1E, 0x10}, 0x10, {0, 0, 0, 0, 0, 0}},
};

TEST_F(KeyboardHandlerTest, RecordsScanCodesAndFollowsMappedKeys) {
  for (const KeyCase& key : kKeyCases) {
    SCOPED_TRACE(key.what);
    ResetInputSubsystem();
    InstallKeyboardHandler();
    // One byte per Press, so each is served before the next is sent.
    for (uint8_t byte : key.bytes) Press({byte});
    EXPECT_EQ(LastScanCode, key.lastScanCode);
    ExpectWords(key.words);
    EXPECT_EQ(KeyState.left[1] | KeyState.right[1] | KeyState.up[1] | KeyState.fire1[1], 0);
    RemoveKeyboardHandler();
  }
}

TEST_F(KeyboardHandlerTest, JoystickModeRecordsCodesButLeavesTheWords) {
  KeyState.source[0] = 0;
  KeyState.left[0] = -1;
  // In keyboard mode 0xCB would clear left and 0x4D would set right. Here source 0 gives the words
  // to the joystick, and only the scan code moves on.
  Press({0xCB, 0x4D, 0x01});
  EXPECT_EQ(LastScanCode, 0x01);
  ExpectWords({-1, 0, 0, 0, 0, 0});
}

TEST_F(KeyboardHandlerTest, FirstMatchingEntryWins) {
  // One code mapped twice: the order up, down, left, right, fire1, fire2
  // decides, and only that word changes.
  KeyMap[3][0] = 0x48;   // right on cursor up, after up
  // 0x148 has the low byte 0x48, so the same key now matches up, left and right.
  KeyMap[2][0] = 0x148;  // only the low byte is compared
  Press({0x48});
  ExpectWords({0, 0, -1, 0, 0, 0});
  // With up no longer matching, the search reaches left before right. Up stays at -1 from the
  // first press, because no release was ever seen for it.
  KeyMap[0][0] = 0x00;
  Press({0x48});
  ExpectWords({-1, 0, -1, 0, 0, 0});
}

TEST_F(KeyboardHandlerTest, RepeatedMakeCodeKeepsTheLastScanCode) {
  Press({0x4D, 0x4D, 0x4D});
  EXPECT_EQ(LastScanCode, 0x4D);
  EXPECT_EQ(KeyState.right[0], -1);
}

TEST_F(KeyboardHandlerTest, InstallEmptiesTheBiosBufferAndTakesTheVector) {
  // The fixture has already installed the handler; taking it out first brings back the BIOS vector
  // to compare with.
  RemoveKeyboardHandler();
  const pc::InterruptHandler bios = pc::DosGetVector(9);
  // 0x1A and 0x1C hold the head and tail of the BIOS key buffer. 0x1E to 0x26 is eight bytes, four
  // waiting keys. Setting the head to the tail empties it.
  pc::WriteBiosWord(0x1A, 0x1E);
  pc::WriteBiosWord(0x1C, 0x26);

  InstallKeyboardHandler();
  EXPECT_EQ(pc::ReadBiosWord(0x1A), 0x26);
  EXPECT_EQ(pc::DosGetVector(9), &KeyboardHandler);
  EXPECT_EQ(savedKeyboardVector, bios);
  EXPECT_TRUE(pc::InterruptsEnabled());

  // Removal empties the buffer in the same way, so the head must follow the tail to 0x2A.
  pc::WriteBiosWord(0x1C, 0x2A);
  RemoveKeyboardHandler();
  EXPECT_EQ(pc::DosGetVector(9), bios);
  EXPECT_EQ(pc::ReadBiosWord(0x1A), 0x2A);
  EXPECT_TRUE(pc::InterruptsEnabled());
}

TEST_F(KeyboardHandlerTest, WhileRemovedKeysGoToTheBiosAndTheStateStays) {
  Press({0x4B});
  RemoveKeyboardHandler();
  // The release of left goes to the BIOS handler, so the game's word stays at -1 although the key
  // is up. It clears only when a release arrives after the handler is back.
  Press({0xCB, 0x1C});
  EXPECT_EQ(LastScanCode, 0x4B);
  EXPECT_EQ(KeyState.left[0], -1);
  InstallKeyboardHandler();
  Press({0xCB});
  EXPECT_EQ(KeyState.left[0], 0);
}

TEST_F(KeyboardHandlerTest, CriticalErrorsFailTheCall) {
  InstallCriticalErrorHandler();
  EXPECT_EQ(pc::DosGetVector(0x24), &CriticalErrorHandler);
  // Interrupts are turned off first, so that finding them on afterwards proves the handler did it.
  // The answer 3 tells DOS to fail the call.
  pc::Cli();
  pc::InterruptFrame frame;
  CriticalErrorHandler(frame);
  EXPECT_EQ(frame.al, 3);
  EXPECT_TRUE(pc::InterruptsEnabled());
}

}  // namespace
