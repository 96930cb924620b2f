// Turns what the adapter scans out into host pixels: 200 rows of 320 from the
// latched start address, each row lineOffset bytes after the one before; pixel
// x of a row is at row + x / 4 in plane x % 4, offsets wrapping at 64 KB. The
// CRTC is read as the game programs it (unchained, byte addressing) whatever
// the mode 13h registers say; the rows are not doubled. DAC components of 6
// bits become 8 as (v << 2) | (v >> 4). The text mode has its own picture
// (text_screen_render.cpp); a screen whose size is not its mode's shows black.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc {
namespace {

constexpr int kWidth = kGraphicsPictureWidth;
constexpr int kHeight = kGraphicsPictureHeight;
constexpr int kBytesPerRow = kWidth / 4;
constexpr uint32_t kPlaneBytes = 65536;

bool IsGraphics(const Screen& screen) { return screen.mode == machine::kGraphicsMode256; }

bool CanShow(const Screen& screen) {
  if (screen.dac == nullptr) return false;
  for (const uint8_t* plane : screen.planes) {
    if (plane == nullptr) return false;
  }
  if (IsGraphics(screen)) return screen.width == kWidth && screen.height == kHeight;
  return screen.width == kTextPictureWidth && screen.height == kTextPictureHeight;
}

// Processors with sixteen-byte vectors weave the planes sixteen offsets at a
// time; elsewhere (WebAssembly without its SIMD extension) the vectors would
// be taken apart byte by byte, and the plain loop is faster.
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
constexpr bool kWeavesVectors = true;
#else
constexpr bool kWeavesVectors = false;
#endif

typedef uint8_t Bytes __attribute__((vector_size(16)));
constexpr int kVectorBytes = sizeof(Bytes);

Bytes LoadBytes(const uint8_t* from) {
  Bytes bytes;
  std::memcpy(&bytes, from, sizeof bytes);
  return bytes;
}

void StoreBytes(uint8_t* to, Bytes bytes) { std::memcpy(to, &bytes, sizeof bytes); }

// One run of bytes of a row that does not cross the top of video memory:
// each byte offset holds four neighbouring pixels, one in each plane.
void RenderRun(const Screen& screen, uint16_t offset, int bytes, uint8_t* colours) {
  const uint8_t* plane0 = screen.planes[0] + offset;
  const uint8_t* plane1 = screen.planes[1] + offset;
  const uint8_t* plane2 = screen.planes[2] + offset;
  const uint8_t* plane3 = screen.planes[3] + offset;
  int byte = 0;
  for (; kWeavesVectors && byte + kVectorBytes <= bytes;
       byte += kVectorBytes, colours += 4 * kVectorBytes) {
    const Bytes p0 = LoadBytes(plane0 + byte);
    const Bytes p1 = LoadBytes(plane1 + byte);
    const Bytes p2 = LoadBytes(plane2 + byte);
    const Bytes p3 = LoadBytes(plane3 + byte);
    const Bytes low01 =
        __builtin_shufflevector(p0, p1, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const Bytes high01 = __builtin_shufflevector(p0, p1, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                                 29, 14, 30, 15, 31);
    const Bytes low23 =
        __builtin_shufflevector(p2, p3, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const Bytes high23 = __builtin_shufflevector(p2, p3, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                                 29, 14, 30, 15, 31);
    StoreBytes(colours, __builtin_shufflevector(low01, low23, 0, 1, 16, 17, 2, 3, 18, 19, 4, 5, 20,
                                                21, 6, 7, 22, 23));
    StoreBytes(colours + 16, __builtin_shufflevector(low01, low23, 8, 9, 24, 25, 10, 11, 26, 27, 12,
                                                     13, 28, 29, 14, 15, 30, 31));
    StoreBytes(colours + 32, __builtin_shufflevector(high01, high23, 0, 1, 16, 17, 2, 3, 18, 19, 4,
                                                     5, 20, 21, 6, 7, 22, 23));
    StoreBytes(colours + 48, __builtin_shufflevector(high01, high23, 8, 9, 24, 25, 10, 11, 26, 27,
                                                     12, 13, 28, 29, 14, 15, 30, 31));
  }
  for (; byte < bytes; ++byte, colours += 4) {
    colours[0] = plane0[byte];
    colours[1] = plane1[byte];
    colours[2] = plane2[byte];
    colours[3] = plane3[byte];
  }
}

void RenderGraphicsScreen(const Screen& screen, uint8_t* colours) {
  for (int y = 0; y < kHeight; ++y) {
    uint16_t row = static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset);
    int beforeTop = std::min<int>(kBytesPerRow, static_cast<int>(kPlaneBytes - row));
    RenderRun(screen, row, beforeTop, colours);
    RenderRun(screen, 0, kBytesPerRow - beforeTop, colours + beforeTop * 4);
    colours += kWidth;
  }
}

// Every host the game runs on (x86, ARM, WebAssembly) stores words low byte
// first, so the packed colours (red in the low byte) of four pixels go out as
// three words.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are stored low byte first");

inline void StoreWord(uint8_t* rgb, uint32_t word) { std::memcpy(rgb, &word, sizeof word); }

}  // namespace

uint8_t ExpandDacComponent(uint8_t sixBits) {
  uint8_t v = sixBits & 0x3F;
  return static_cast<uint8_t>(v << 2 | v >> 4);
}

bool RenderScreenColours(const Screen& screen, uint8_t* colours) {
  if (!CanShow(screen)) return false;
  if (IsGraphics(screen)) {
    RenderGraphicsScreen(screen, colours);
  } else {
    machine::RenderTextScreen(screen, colours);
  }
  return true;
}

void RenderScreen(const Screen& screen, uint8_t* rgb) {
  const size_t pixels = size_t{screen.width} * screen.height;
  std::vector<uint8_t> numbers(pixels);
  if (!RenderScreenColours(screen, numbers.data())) {
    std::memset(rgb, 0, pixels * 3);
    return;
  }
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* dac = screen.dac + i * 3;
    colours[i] = uint32_t{ExpandDacComponent(dac[0])} | uint32_t{ExpandDacComponent(dac[1])} << 8 |
                 uint32_t{ExpandDacComponent(dac[2])} << 16;
  }
  // Four pixels at a time, as three words; a picture's width is a multiple of four.
  for (size_t i = 0; i < pixels; i += 4, rgb += 12) {
    const uint32_t c0 = colours[numbers[i]];
    const uint32_t c1 = colours[numbers[i + 1]];
    const uint32_t c2 = colours[numbers[i + 2]];
    const uint32_t c3 = colours[numbers[i + 3]];
    StoreWord(rgb, c0 | c1 << 24);
    StoreWord(rgb + 4, c1 >> 8 | c2 << 16);
    StoreWord(rgb + 8, c2 >> 16 | c3 << 8);
  }
}

}  // namespace pc
