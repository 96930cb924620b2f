// The ride's count of delivered papers and its two digits on the screen.
#pragma once

#include <cstdint>

#include "sprites/sprite_numbers.h"

// After the rider is drawn: this frame's deliveries into the count and the digits.
void CountDeliveries();
uint16_t DigitImage(int16_t digit);
