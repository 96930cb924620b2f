// Erasing sprites: the rectangle they covered is copied back from the clean
// page through the latches, four pixels per byte, in write mode 1. The page
// and scroll offsets are those latched in the previous frame.
//
// The source is a twin of the repaired bytes in a page without sprites: the
// three pages hold the same road at the same place from their origins. The
// page drawn two frames ago is now the back page, or, when the last scroll
// step moved it past the end of the ring and so gave it the clean role, the
// clean page. Its twin is read from the other of the two. The latched clean
// origin is not always such a page: after a step that gave the clean role to
// the back page, it names the page drawn in the frame before, sprites and
// all, and copying from it would leave shifted pieces of those sprites and of
// the road behind.
#include "sprites/background_restore.h"

#include <algorithm>

#include "display/page_set.h"
#include "display/vga_ports.h"
#include "display/video_memory.h"
#include "platform/pc.h"
#include "sprites/erase_latch.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_info.h"

namespace {

constexpr int kRiderAreaWidth = 59;
constexpr int kRiderAreaHeight = 67;
// The copy always takes four lines more than the rectangle.
constexpr int kExtraLines = 4;

constexpr uint8_t kModeRegister = 5;
constexpr uint8_t kWriteModeBits = 0x03;
constexpr uint8_t kWriteModeLatches = 0x01;

bool OffScreen(int x, int y) { return x <= kRejectLeft || x >= kScreenWidth || y <= kRejectTop; }

void SetWriteMode(uint8_t mode) {
  pc::Out(kGraphicsIndex, kModeRegister);
  const uint8_t value = pc::In(kGraphicsData);
  pc::Out(kGraphicsData, static_cast<uint8_t>((value & ~kWriteModeBits) | mode));
}

// How far offset lies past origin, going on around the ring: less than a page
// region when offset belongs to the page of that origin.
uint32_t OffsetInPage(uint32_t offset, uint32_t origin) {
  return (offset + kPageRingSize - origin) % kPageRingSize;
}

// The byte that holds in a page without sprites what repaired holds.
uint32_t TwinWithoutSprites(uint16_t repaired) {
  const uint32_t inBack = OffsetInPage(repaired, PageSet.backPage);
  if (inBack < kPageRegionBytes) return (PageSet.cleanPage + inBack) % kPageRingSize;
  return (PageSet.backPage + OffsetInPage(repaired, PageSet.cleanPage)) % kPageRingSize;
}

// How many of bytes from sourceOffset on follow one another in video memory
// once reduced to the ring: those up to the ring's end. An offset below 0 (its
// remainder negative) is taken a byte at a time.
int BytesInRingOrder(int32_t sourceOffset, int bytes) {
  if (sourceOffset < 0) return 1;
  return std::min<int>(bytes, kPageRingSize - sourceOffset % kPageRingSize);
}

}  // namespace

void EraseRect(int16_t x, int16_t y, int16_t w, int16_t h) {
  if (OffScreen(x, y) || y >= kScreenHeight) return;
  ClipAndCopy(x, y, w, h);
}

void EraseSpriteBox(uint16_t number, int16_t x, int16_t y) {
  if (number >= kSpriteCount || OffScreen(x, y)) return;
  const SpriteInfoRecord& info = SpriteInfo[number];
  if (y + info.topOffset >= kScreenHeight) return;
  ClipAndCopy(static_cast<int16_t>(x + info.leftOffset), static_cast<int16_t>(y + info.topOffset),
              info.width, info.height);
}

void EraseRiderArea(int16_t x, int16_t y) { ClipAndCopy(x, y, kRiderAreaWidth, kRiderAreaHeight); }

void ClipAndCopy(int16_t x16, int16_t y16, int16_t w16, int16_t h16) {
  int x = x16, y = y16, w = w16, h = h16;
  if (w == 0 && h == 0) return;
  if (x < 0) {
    w += x;
    if (w < 0) return;
    x = 0;
  }
  if (y < 0) {
    h += y;
    if (h < 0) return;
    y = 0;
  }
  if (kScreenWidth - x <= 0) return;
  if (w > kScreenWidth - x) w = kScreenWidth - x;
  if (kScreenHeight - y <= 0) return;
  if (h > kScreenHeight - y) h = kScreenHeight - y;
  CopyCleanRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                static_cast<int16_t>(h));
}

void CopyCleanRect(int16_t x, int16_t y, int16_t w, int16_t h) {
  const int xFine = x + RestoreState.horizontalFine / 2;
  const int bytesPerLine = ((xFine & 3) + w + 3) / 4 + 1;
  const int lines = h + kExtraLines;
  const int32_t start = (y + RestoreState.viewFine / 2) * kLineBytes + (xFine >> 2);
  const uint32_t destination = RestoreState.frontPage;
  const uint32_t source = TwinWithoutSprites(RestoreState.frontPage);

  SetWriteMode(kWriteModeLatches);
  for (int i = 0; i < lines; ++i) {
    const int32_t line = start + i * kLineBytes;
    for (int j = 0; j < bytesPerLine;) {
      const int32_t sourceOffset = static_cast<int32_t>(source) + line + j;
      const int run = BytesInRingOrder(sourceOffset, bytesPerLine - j);
      pc::CopyVideoThroughLatches(
          static_cast<uint16_t>(sourceOffset % kPageRingSize), static_cast<uint16_t>(run),
          {static_cast<uint16_t>(static_cast<int32_t>(destination) + line + j)});
      j += run;
    }
  }
  SetWriteMode(0);
}
