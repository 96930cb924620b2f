// Turns what the adapter scans out into host pixels: 200 rows of 320 from the
// latched start address, each row lineOffset bytes after the one before; pixel
// x of a row is at row + x / 4 in plane x % 4, offsets wrapping at 64 KB. The
// CRTC is read as the game programs it (unchained, byte addressing) whatever
// the mode 13h registers say; the rows are not doubled. DAC components of 6
// bits become 8 as (v << 2) | (v >> 4). A text mode shows black.
#include <cstring>

#include "platform/machine.h"

namespace pc {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kBytesPerRow = kWidth / 4;

uint8_t Expand(uint8_t sixBits) {
  uint8_t v = sixBits & 0x3F;
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

bool CanShow(const Screen& screen) {
  if (screen.mode != machine::kGraphicsMode256 || screen.dac == nullptr) return false;
  for (const uint8_t* plane : screen.planes) {
    if (plane == nullptr) return false;
  }
  return true;
}

}  // namespace

void RenderScreen(const Screen& screen, uint8_t* rgb) {
  if (!CanShow(screen)) {
    std::memset(rgb, 0, kWidth * kHeight * 3);
    return;
  }
  uint8_t colours[256][3];
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) colours[i][c] = Expand(screen.dac[i * 3 + c]);
  }
  const uint8_t* const* planes = screen.planes;
  for (int y = 0; y < kHeight; ++y) {
    uint16_t row = static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset);
    for (int byte = 0; byte < kBytesPerRow; ++byte) {
      uint16_t offset = static_cast<uint16_t>(row + byte);
      for (int plane = 0; plane < 4; ++plane) {
        std::memcpy(rgb, colours[planes[plane][offset]], 3);
        rgb += 3;
      }
    }
  }
}

}  // namespace pc
