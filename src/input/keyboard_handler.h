// The game's keyboard interrupt handler, the key state it keeps, and the DOS
// critical-error handler.
#pragma once

#include <cstdint>

#include "platform/pc.h"

constexpr int16_t kKeyboardSource = -1;
constexpr uint8_t kScanEsc = 0x01;
constexpr uint8_t kScanEnter = 0x1C;
constexpr uint8_t kScanP = 0x19;
constexpr uint8_t kScanJ = 0x24;
constexpr uint8_t kScanK = 0x25;
constexpr uint8_t kScanT = 0x14;

// Two controllers; only controller 0 is served.
struct KeyStateRecord {
  int16_t source[2];
  int16_t left[2];
  int16_t right[2];
  int16_t up[2];
  int16_t down[2];
  int16_t fire1[2];
  int16_t fire2[2];
};
extern KeyStateRecord KeyState;

// Scan codes in the order up, down, left, right, fire1, fire2.
constexpr int kControls = 6;
extern uint16_t KeyMap[kControls][2];

extern volatile uint8_t LastScanCode;
// The interrupt 9 handler in force before InstallKeyboardHandler.
extern pc::InterruptHandler savedKeyboardVector;

// Key state, key map, LastScanCode and the saved vector as at program load.
void ResetKeyboardState();

void InstallKeyboardHandler();
void RemoveKeyboardHandler();
void InstallCriticalErrorHandler();
void KeyboardHandler(pc::InterruptFrame& frame);
void CriticalErrorHandler(pc::InterruptFrame& frame);
