// The ride's count of delivered papers and its two digits on the screen.
#pragma once

#include <cstdint>

#include "sprites/sprite_numbers.h"

// Frame loop step 16: this frame's deliveries into the count and the digits.
void CountDeliveries();
uint16_t DigitImage(int16_t digit);
