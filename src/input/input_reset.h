#pragma once

// Key state, key map, poll bytes and joystick state to power-on values.
void ResetInputSubsystem();
