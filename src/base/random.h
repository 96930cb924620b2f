// The shared pseudo-random generator: four 16-bit words added with carries.
#pragma once

#include <cstdint>

// An integer from 0 to n - 1.
uint16_t Random(uint16_t n);
// Replaces the high byte of the first state word (start-up: the DOS clock's
// hundredths of a second).
void SeedRandom(uint8_t highByte);
void ResetRandom();  // back to the initial state words
