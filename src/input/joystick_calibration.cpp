// Detecting the joysticks and calibrating their centres: a stick whose
// one-shots have finished two frames after a start is connected.
#include "display/video_mode.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"
#include "platform/pc.h"

namespace {

// Port bits 0 and 1 are the axes of stick A, bits 2 and 3 those of stick B.
constexpr uint8_t kAxesA = 0x03;
constexpr uint8_t kAxesB = 0x0C;

void WaitTwoRetraces() {
  WaitRetraceStart();
  WaitRetraceStart();
}

// Thresholds halfway from the centre to the extremes, in the centre's units.
void Calibrate(int j) {
  const uint16_t x = static_cast<uint16_t>(JoystickState.xCount[j]);
  const uint16_t y = static_cast<uint16_t>(JoystickState.yCount[j]);
  JoystickState.twiceXCentre[j] = static_cast<uint16_t>(2 * x);
  JoystickState.twiceYCentre[j] = static_cast<uint16_t>(2 * y);
  // A centre count of 101 gives 101 - 50 = 51 as the low threshold and 101 + 50 = 151 as the high
  // one, with 202 as twice the centre.
  JoystickState.xLow[j] = static_cast<int16_t>(x - x / 2);
  JoystickState.xHigh[j] = static_cast<int16_t>(x + x / 2);
  JoystickState.yLow[j] = static_cast<int16_t>(y - y / 2);
  JoystickState.yHigh[j] = static_cast<int16_t>(y + y / 2);
}

// Zero when neither stick was found, since DetectJoystick clears the centres first.
uint16_t LargestTwiceCentre() {
  uint16_t largest = 0;
  for (int j = 0; j < 2; ++j) {
    if (JoystickState.twiceXCentre[j] > largest) largest = JoystickState.twiceXCentre[j];
    if (JoystickState.twiceYCentre[j] > largest) largest = JoystickState.twiceYCentre[j];
  }
  return largest;
}

}  // namespace

void DetectJoystick() {
  // Interrupts stay off until the end, so no handler runs between starting the one-shots and
  // reading them.
  pc::Cli();
  JoystickState.presentA = JoystickState.presentB = false;
  JoystickState.axisMask = 0;
  JoystickState.timeOut = 0xFFFF;
  for (int j = 0; j < 2; ++j) JoystickState.twiceXCentre[j] = JoystickState.twiceYCentre[j] = 0;

  // Any write to the port starts the one-shots; an axis bit reads 1 until its own has run out.
  pc::Out(kGamePort, 0);
  WaitTwoRetraces();
  const uint8_t settled = pc::In(kGamePort);
  // Both axes must have finished; one still running counts as no stick.
  if ((settled & kAxesA) == 0) {
    JoystickState.presentA = true;
    KeyState.source[0] = kJoystickA;
    // Added before ReadJoystick is called; the mask ends as 0x03, 0x0C, 0x0F or 0.
    JoystickState.axisMask |= kAxesA;
    ReadJoystick();
    Calibrate(0);
  }
  if ((settled & kAxesB) == 0) {
    JoystickState.presentB = true;
    KeyState.source[1] = kJoystickB;
    JoystickState.axisMask |= kAxesB;
    WaitTwoRetraces();
    ReadJoystick();
    Calibrate(1);
  }
  JoystickState.timeOut = LargestTwiceCentre();
  pc::Sti();
}
