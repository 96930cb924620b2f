/*
 * Clears the keyboard state, poll bytes and joystick record together, so no old input survives.
 */
#include "input/input_reset.h"

#include "input/input_poll.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"

void ResetInputSubsystem() {
  ResetKeyboardState();
  CurrentScanCode = PreviousScanCode = ScanCodeChange = 0;
  JoystickState = JoystickStateRecord{};
}
