#pragma once

#include <cstdint>

extern uint16_t score;  // the last ride's score, set by the ride's outcome before this screen
extern const char* const ClosingRemarks[21];

// The remark for how far the ride got: (progress + 1) / 5, within the table.
int16_t ClosingRemarkIndex(int16_t progress);

// Reports the deliveries, the place that score takes in the table and the
// closing remark for how far the ride got.
int16_t ShowResultScreen(int16_t deliveries, int16_t progress);
