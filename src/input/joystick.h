// The two joysticks of the game port: measurement, detection, calibration.
#pragma once

#include <cstdint>

constexpr uint16_t kGamePort = 0x201;
// The two sticks, as KeyState.source names them.
constexpr int16_t kJoystickA = 0;
constexpr int16_t kJoystickB = 1;

struct JoystickStateRecord {
  bool presentA;  // stick A answered when the port was first read
  bool presentB;
  int16_t xCount[2];
  int16_t yCount[2];
  uint16_t buttons[2];
  uint16_t twiceXCentre[2];
  uint16_t twiceYCentre[2];
  int16_t xLow[2];
  int16_t xHigh[2];
  int16_t yLow[2];
  int16_t yHigh[2];
  uint8_t axisMask;
  uint16_t timeOut;
};
extern JoystickStateRecord JoystickState;

uint16_t ReadJoystick();
void DetectJoystick();
