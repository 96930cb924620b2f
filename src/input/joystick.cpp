// Measuring the game port: the four one-shots are started together and timed
// by counting passes of a tight polling loop, with interrupts off.
#include "input/joystick.h"

#include "platform/pc.h"

// ReadJoystick takes timeOut and axisMask from here and writes its counts and buttons back.
JoystickStateRecord JoystickState;

namespace {

constexpr uint8_t kButtonsA = 0x30;
constexpr uint8_t kButtonsB = 0xC0;
constexpr int kAxes = 4;  // A X, A Y, B X, B Y
constexpr uint8_t kAllDone = 0xFF;

// The lowest axis whose bit is set. The last one is assumed without a test, so dropped must not be
// 0.
int FirstAxis(uint8_t dropped) {
  for (int axis = 0; axis < kAxes - 1; ++axis) {
    if (dropped & (1 << axis)) return axis;
  }
  return kAxes - 1;
}

}  // namespace

uint16_t ReadJoystick() {
  const uint16_t flags = pc::SaveFlagsAndDisable();
  pc::Out(kGamePort, 0);
  uint16_t recorded[kAxes] = {0, 0, 0, 0};
  uint16_t passes = JoystickState.timeOut;
  // A pressed button reads as 0, so the bits are inverted: 1 means pressed.
  const uint8_t buttonsA = static_cast<uint8_t>(~pc::In(kGamePort) & kButtonsA);
  const uint8_t buttonsB = static_cast<uint8_t>(~pc::In(kGamePort) & kButtonsB);
  if (JoystickState.axisMask != 0) {
    // Bits set here are ignored: axes outside the mask from the start, others once they are timed.
    uint8_t waiting = static_cast<uint8_t>(~JoystickState.axisMask);
    for (;;) {
      const uint8_t dropped = static_cast<uint8_t>(~(pc::In(kGamePort) | waiting));
      if (dropped != 0) {
        // One axis per pass, without counting down, so two that drop together get the same count.
        const int axis = FirstAxis(dropped);
        recorded[axis] = passes;
        waiting |= static_cast<uint8_t>(1 << axis);
        if (waiting == kAllDone) break;
      } else if (--passes == 0) {
        // An axis that never dropped keeps 0 and ends up with the full timeOut as its count.
        break;
      }
    }
  }
  pc::RestoreFlags(flags);

  const uint16_t timeOut = JoystickState.timeOut;
  // passes ran downwards: with timeOut 1000 and 900 recorded, the count is 100.
  JoystickState.xCount[0] = static_cast<int16_t>(timeOut - recorded[0]);
  JoystickState.yCount[0] = static_cast<int16_t>(timeOut - recorded[1]);
  JoystickState.xCount[1] = static_cast<int16_t>(timeOut - recorded[2]);
  JoystickState.yCount[1] = static_cast<int16_t>(timeOut - recorded[3]);
  JoystickState.buttons[0] = buttonsA;
  JoystickState.buttons[1] = buttonsB;
  return buttonsA | buttonsB;
}
