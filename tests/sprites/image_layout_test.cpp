// The game's own images draw from layouts kept after their first drawing; any
// other image is laid out anew each time. Both must put every object image,
// in every plane its left edge can lie in and across the top of video
// memory, exactly where the other does, the first time and every time after.
#include <cstdint>

#include "sprites/compiled_sprite.h"
#include "sprites/compiled_sprite_numbers.h"
#include "sprites/video_probe.h"

namespace {

constexpr uint16_t kFootprint = 64 * kLineBytes;  // more lines than any image has

class ImageLayoutTest : public VideoTest {
 protected:
  void DrawAt(uint16_t page, const CompiledImage& image, int16_t x) {
    PageSet.drawPage = page;
    DrawObjectImage(image, kCompiledPixels, x, 0);
  }
  uint8_t At(int plane, uint16_t page, uint16_t k) const {
    return host_.lastScreen.planes[plane][static_cast<uint16_t>(page + k)];
  }
  void Clear(uint16_t page) {
    for (uint16_t k = 0; k < kFootprint; ++k) pc::WriteVideo(static_cast<uint16_t>(page + k), 0);
  }
};

TEST_F(ImageLayoutTest, KeptLayoutsDrawWhatFreshLayoutsDraw) {
  // The first drawing lays out, the second uses the kept layout, the copy of
  // the image record is laid out afresh; the last page runs past 65,535.
  const uint16_t firstPage = 8000, secondPage = 25000, freshPage = 42000;
  const uint16_t topPage = static_cast<uint16_t>(65536 - 10 * kLineBytes);
  for (uint16_t number = 0; number <= kLastObjectSprite; ++number) {
    const CompiledImage& kept = kCompiledImages[number];
    const CompiledImage fresh = kept;
    for (int16_t x = 0; x < 4; ++x) {
      for (uint16_t page : {firstPage, secondPage, freshPage, topPage}) Clear(page);
      DrawAt(firstPage, kept, x);
      DrawAt(secondPage, kept, x);
      DrawAt(topPage, kept, x);
      DrawAt(freshPage, fresh, x);
      int drawn = 0;
      for (int plane = 0; plane < 4; ++plane) {
        for (uint16_t k = 0; k < kFootprint; ++k) {
          const uint8_t expected = At(plane, freshPage, k);
          drawn += expected != 0;
          ASSERT_EQ(At(plane, firstPage, k), expected) << "image " << number << " x " << x;
          ASSERT_EQ(At(plane, secondPage, k), expected) << "image " << number << " x " << x;
          ASSERT_EQ(At(plane, topPage, k), expected) << "image " << number << " x " << x;
        }
      }
      EXPECT_EQ(drawn > 0, kept.pixelCount > 0) << "image " << number;
    }
  }
}

}  // namespace
