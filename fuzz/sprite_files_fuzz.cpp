// The sprite files with arbitrary bytes, then every sprite drawn and erased at
// arbitrary positions: no read outside the sheet, no write outside video memory.
#include <cstddef>
#include <cstdint>

#include "display/display_reset.h"
#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"
#include "fuzz_pc.h"
#include "ride/ride_state.h"
#include "sprites/background_restore.h"
#include "sprites/compiled_sprite.h"
#include "sprites/erase_latch.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_info.h"
#include "sprites/sprites_reset.h"

// Input: eight words of positions and page state, then the info file (up to
// 1,712 bytes), then the sheet.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_pc::Reader reader(data, size);
  const int16_t x = reader.Word(), y = reader.Word(), w = reader.Word(), h = reader.Word();
  const int16_t fine = static_cast<int16_t>(reader.Word() & 7);
  const uint16_t front = static_cast<uint16_t>(reader.Word()),
                 clean = static_cast<uint16_t>(reader.Word());
  const uint16_t compiledPixels = static_cast<uint16_t>(reader.Word());
  const size_t infoSize =
      reader.RestSize() < kSpriteInfoFileSize ? reader.RestSize() : kSpriteInfoFileSize;
  fuzz_pc::PutFile("DATA/DIE_ZEPO.INF", reader.Rest(), infoSize);
  reader.Skip(infoSize);
  fuzz_pc::PutFile("DATA/DIE_ZEPO.SPR", reader.Rest(), reader.RestSize());

  fuzz_pc::PowerOn();
  ResetDisplaySubsystem();
  ResetSpritesSubsystem();
  EnterGameVideoMode();
  ResetPageLayout();
  LoadSpriteFiles();
  viewFine = fine;

  for (uint16_t number = 0; number < kSpriteCount + 2; ++number) {
    DrawSheetSprite(number, x, y);
    DrawSheetSprite(number, static_cast<int16_t>(x + number), static_cast<int16_t>(y - number));
  }
  // Compiled-image drawing over arbitrary pixel records taken from the sheet.
  const CompiledImage image = {0, static_cast<uint16_t>(compiledPixels % (kSpriteSheetSize / 4)),
                               0};
  const auto* pixels = reinterpret_cast<const CompiledPixel*>(SpriteSheet);
  DrawObjectImage(image, pixels, x, y);
  DrawLayerAImage(image, pixels, x, y);
  DrawLayerBImage(image, pixels, x, y);

  RestoreState = {front, clean, fine, 0};
  PageSet.cleanPage = clean;
  PageSet.backPage = front;
  for (uint16_t number = 0; number < kSpriteCount + 2; ++number) EraseSpriteBox(number, x, y);
  EraseRect(x, y, w, h);
  EraseRiderArea(x, y);
  ClipAndCopy(x, y, w, h);
  return 0;
}
