// The one generic routine for the sprites of the sheet: clipped to the screen,
// column by column, one plane per column, pixel value 0 transparent.
#include "sprites/sheet_sprite.h"

#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/video_memory.h"
#include "platform/pc.h"
#include "sprites/sprite_info.h"

namespace {

constexpr int kFirstSheetSprite = kCompiledSpriteCount;  // 152

// A position this far off the screen is not drawn at all, whatever the offsets.

}  // namespace

void DrawSheetSprite(uint16_t number, int16_t x, int16_t y) {
  if (number < kFirstSheetSprite || number >= kSpriteCount) return;
  if (x <= kRejectLeft || x >= kScreenWidth || y <= kRejectTop) return;

  const SpriteInfoRecord& info = SpriteInfo[number];
  int x1 = x + info.leftOffset;
  int y1 = y + info.topOffset;
  const int h = info.height;
  int visibleWidth = info.width;
  int visibleHeight = info.height;
  int32_t p = info.pixelOffset;
  if (y1 >= kScreenHeight || visibleWidth == 0 || visibleHeight == 0) return;

  if (visibleHeight > kScreenHeight - y1) visibleHeight = kScreenHeight - y1;
  if (visibleWidth > kScreenWidth - x1) visibleWidth = kScreenWidth - x1;
  if (visibleWidth <= 0) return;
  if (y1 < 0) {
    visibleHeight += y1;
    if (visibleHeight <= 0) return;
    p -= y1;
    y1 = 0;
  }
  if (x1 < 0) {
    visibleWidth += x1;
    if (visibleWidth <= 0) return;
    p += -x1 * h;  // a column is always h bytes long, however much of it shows
    x1 = 0;
  }

  const uint16_t lineStart =
      static_cast<uint16_t>(PageSet.drawPage + (y1 + viewFine / 2) * kLineBytes);
  for (int i = 0; i < visibleWidth; ++i) {
    const int column = x1 + i;
    SetPlaneMask(static_cast<uint8_t>(1 << (column & 3)));
    uint16_t offset = static_cast<uint16_t>(lineStart + (column >> 2));
    const int32_t columnStart = p + i * h;
    for (int j = 0; j < visibleHeight; ++j, offset += kLineBytes) {
      // A damaged info record may point past the sheet: such pixels are
      // skipped, never read from beyond the buffer.
      const int32_t index = columnStart + j;
      if (index >= static_cast<int32_t>(kSpriteSheetSize)) break;
      const uint8_t colour = SpriteSheet[index];
      if (colour != 0) pc::WriteVideo(offset, colour);
    }
  }
  SelectAllPlanes();
}
