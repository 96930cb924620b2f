// The desktop's monotonic clock, for pacing a window to the emulated display.
#pragma once

#include <cstdint>

uint64_t MonotonicNanos();
// Sleeps until the monotonic clock reads nanos (at once when it has passed).
void SleepUntilNanos(uint64_t nanos);
