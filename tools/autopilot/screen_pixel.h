// One pixel of the picture on the screen, as the adapter scans it out.
#pragma once

#include <cstdint>

#include "platform/pc.h"

// The colour at x, y of a graphics screen.
inline uint8_t PixelAt(const pc::Screen& screen, int x, int y) {
  const uint16_t offset =
      static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset + x / 4);
  return screen.planes[x % 4][offset];
}
