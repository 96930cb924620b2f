#pragma once

#include <cstdint>

extern uint16_t score;  // deliveries + progress of the last ride
extern const char* const ClosingRemarks[21];

int16_t ShowResultScreen();
