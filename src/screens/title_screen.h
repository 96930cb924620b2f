#pragma once

#include <cstdint>

extern const uint8_t TitleAnimation[47];  // frame offsets from sprite 194, then 0xFF

int16_t ShowTitleScreen();
