// Turns what the adapter scans out into host pixels: 200 rows of 320 from the
// latched start address, each row lineOffset bytes after the one before; pixel
// x of a row is at row + x / 4 in plane x % 4, offsets wrapping at 64 KB. The
// CRTC is read as the game programs it (unchained, byte addressing) whatever
// the mode 13h registers say; the rows are not doubled. DAC components of 6
// bits become 8 as (v << 2) | (v >> 4). The text mode has its own picture
// (text_screen_render.cpp); a screen whose size is not its mode's shows black.
#include <algorithm>
#include <cstring>

#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc {
namespace {

constexpr int kWidth = kGraphicsPictureWidth;
constexpr int kHeight = kGraphicsPictureHeight;
constexpr int kBytesPerRow = kWidth / 4;
constexpr uint32_t kPlaneBytes = 65536;

uint8_t Expand(uint8_t sixBits) {
  uint8_t v = sixBits & 0x3F;
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

bool IsGraphics(const Screen& screen) { return screen.mode == machine::kGraphicsMode256; }

bool CanShow(const Screen& screen) {
  if (screen.dac == nullptr) return false;
  for (const uint8_t* plane : screen.planes) {
    if (plane == nullptr) return false;
  }
  if (IsGraphics(screen)) return screen.width == kWidth && screen.height == kHeight;
  return screen.width == kTextPictureWidth && screen.height == kTextPictureHeight;
}

// Every host the game runs on (x86, ARM, WebAssembly) stores words low byte
// first, so the packed colours (red in the low byte) of four pixels go out as
// three words.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are stored low byte first");

inline void StoreWord(uint8_t* rgb, uint32_t word) { std::memcpy(rgb, &word, sizeof word); }

// One run of bytes of a row that does not cross the top of video memory.
void RenderRun(const Screen& screen, uint16_t offset, int bytes, const uint32_t* colours,
               uint8_t* rgb) {
  const uint8_t* plane0 = screen.planes[0] + offset;
  const uint8_t* plane1 = screen.planes[1] + offset;
  const uint8_t* plane2 = screen.planes[2] + offset;
  const uint8_t* plane3 = screen.planes[3] + offset;
  for (int byte = 0; byte < bytes; ++byte) {
    uint32_t c0 = colours[plane0[byte]];
    uint32_t c1 = colours[plane1[byte]];
    uint32_t c2 = colours[plane2[byte]];
    uint32_t c3 = colours[plane3[byte]];
    StoreWord(rgb, c0 | c1 << 24);
    StoreWord(rgb + 4, c1 >> 8 | c2 << 16);
    StoreWord(rgb + 8, c2 >> 16 | c3 << 8);
    rgb += 12;
  }
}

}  // namespace

void RenderScreen(const Screen& screen, uint8_t* rgb) {
  if (!CanShow(screen)) {
    std::memset(rgb, 0, size_t{screen.width} * screen.height * 3);
    return;
  }
  if (!IsGraphics(screen)) {
    machine::RenderTextScreen(screen, rgb);
    return;
  }
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* dac = screen.dac + i * 3;
    colours[i] = uint32_t{Expand(dac[0])} | uint32_t{Expand(dac[1])} << 8 | uint32_t{Expand(dac[2])} << 16;
  }
  for (int y = 0; y < kHeight; ++y) {
    uint16_t row = static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset);
    int beforeTop = std::min<int>(kBytesPerRow, static_cast<int>(kPlaneBytes - row));
    RenderRun(screen, row, beforeTop, colours, rgb);
    RenderRun(screen, 0, kBytesPerRow - beforeTop, colours, rgb + beforeTop * 12);
    rgb += kWidth * 3;
  }
}

}  // namespace pc
