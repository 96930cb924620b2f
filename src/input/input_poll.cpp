// The once-per-frame input snapshot: the latest scan code against the one of
// the poll before, and, while a joystick drives controller 0, its six words.
#include "input/input_poll.h"

#include "input/joystick.h"
#include "input/keyboard_handler.h"
#include "platform/pc.h"

// These three change together in UpdateScanCodes; the change byte is the XOR of the other two, 0
// when nothing happened.
uint8_t CurrentScanCode = 0;
uint8_t PreviousScanCode = 0;
uint8_t ScanCodeChange = 0;

namespace {

constexpr int16_t kPressed = -1;
constexpr uint16_t kButton1 = 0x10;
constexpr uint16_t kButton2 = 0x20;

// From 0x1E to 0x9E, a key's release, the change is 0x80 and the word 0x809E.
uint16_t ScanCodeWord() { return static_cast<uint16_t>(ScanCodeChange << 8 | CurrentScanCode); }

void FollowJoystick(int j) {
  // Cleared at every poll, so a direction or button let go does not stay pressed.
  KeyState.left[0] = KeyState.right[0] = KeyState.up[0] = 0;
  KeyState.down[0] = KeyState.fire1[0] = KeyState.fire2[0] = 0;
  // Counts strictly between low and high are the centre and press nothing.
  if (JoystickState.xCount[j] <= JoystickState.xLow[j]) {
    KeyState.left[0] = kPressed;
  } else if (JoystickState.xCount[j] >= JoystickState.xHigh[j]) {
    KeyState.right[0] = kPressed;
  }
  if (JoystickState.yCount[j] <= JoystickState.yLow[j]) {
    KeyState.up[0] = kPressed;
  } else if (JoystickState.yCount[j] >= JoystickState.yHigh[j]) {
    KeyState.down[0] = kPressed;
  }
  // With both buttons down only fire1 is set.
  if (JoystickState.buttons[j] & kButton1) {
    KeyState.fire1[0] = kPressed;
  } else if (JoystickState.buttons[j] & kButton2) {
    KeyState.fire2[0] = kPressed;
  }
}

}  // namespace

uint16_t UpdateScanCodes() {
  // Saved before the new code overwrites it.
  PreviousScanCode = CurrentScanCode;
  CurrentScanCode = LastScanCode;
  ScanCodeChange = CurrentScanCode ^ PreviousScanCode;
  return ScanCodeWord();
}

uint16_t PollInput() {
  pc::Idle();
  UpdateScanCodes();
  // A negative source skips the slow port measurement.
  if (KeyState.source[0] >= 0) ReadJoystick();
  if (KeyState.source[0] == kJoystickA) FollowJoystick(kJoystickA);
  return ScanCodeWord();
}
