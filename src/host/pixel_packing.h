// Red, green and blue bytes, three to a pixel, packed into 32-bit pixels with
// red in the high byte, as most desktops lay out their windows.
#pragma once

#include <cstddef>
#include <cstdint>

// from: count pixels' bytes, readable one byte past the last pixel.
void PackRedHigh(const uint8_t* from, size_t count, uint32_t* to);
