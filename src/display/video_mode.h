// Entering and leaving the game's video mode; the retrace wait.
#pragma once

#include <cstdint>

extern uint8_t savedVideoMode;  // BIOS mode found at start, bit 7 cleared

void EnterGameVideoMode();
void RestoreVideoMode();
void WaitRetraceStart();
