#pragma once

#include <cstdint>

extern uint16_t score;  // deliveries + progress of the last ride
extern const char* const ClosingRemarks[21];

// The remark for how far the ride got: (progress + 1) / 5, within the table.
int16_t ClosingRemarkIndex(int16_t progress);

int16_t ShowResultScreen();
