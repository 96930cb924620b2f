// The ride's count of delivered papers and its two digits on the screen.
#pragma once

#include <cstdint>

constexpr uint16_t kCounterPlate = 89;
constexpr uint16_t kDigitZeroImage = 99;  // digits 1..9 are 89 + digit

// Frame loop step 16: this frame's deliveries into the count and the digits.
void CountDeliveries();
uint16_t DigitImage(int16_t digit);
