// The once-per-frame input poll.
#pragma once

#include <cstdint>

extern uint8_t CurrentScanCode;
extern uint8_t PreviousScanCode;
extern uint8_t ScanCodeChange;

// Low byte CurrentScanCode, high byte ScanCodeChange.
uint16_t UpdateScanCodes();
uint16_t PollInput();
