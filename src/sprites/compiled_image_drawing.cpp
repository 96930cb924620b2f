// Drawing a compiled image: its pixels come in drawing order, four passes of
// column classes (dx mod 4), each pass in one plane, line by line inside a
// pass. The rider's layers are written only over screen colours below 224;
// the bicycle layer saves the colours under its sensor pixels as it goes.
#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/vga_ports.h"
#include "display/video_memory.h"
#include "platform/pc.h"
#include "sprites/compiled_image_layout.h"
#include "sprites/compiled_sprite.h"

BackgroundSaveRecord BackgroundSave;

namespace {

constexpr uint8_t kReadMapSelect = 4;

enum class Family { kObject, kLayerA, kLayerB };

// Offset of the drawing position in drawPage, computed once per image.
uint16_t ImageOrigin(int16_t x, int16_t y) {
  return static_cast<uint16_t>(PageSet.drawPage + (y + viewFine / 2) * kLineBytes + (x >> 2));
}

void SelectPlane(int plane, bool forReading) {
  SetPlaneMask(static_cast<uint8_t>(1 << plane));
  if (forReading) pc::OutW(kGraphicsIndex, static_cast<uint16_t>(plane << 8 | kReadMapSelect));
}

// An object's pixels go out a pass at a time.
void DrawObjectPasses(const ImageLayout& layout, uint16_t origin, int firstPlane) {
  for (const ImagePass& pass : layout.passes) {
    SelectPlane((firstPlane + pass.columnClass) & 3, false);
    pc::WriteVideoBytes(origin, &layout.offsets[pass.first], &layout.colours[pass.first],
                        pass.count);
  }
}

void DrawImage(Family family, const CompiledImage& image, const CompiledPixel* pixels, int16_t x,
               int16_t y) {
  const bool readsScreen = family != Family::kObject;
  const uint16_t origin = ImageOrigin(x, y);
  const int firstPlane = x & 3;
  if (!readsScreen) {
    ImageLayout scratch;
    DrawObjectPasses(LayoutOf(image, pixels, firstPlane, scratch), origin, firstPlane);
    SelectAllPlanes();
    return;
  }
  int selectedClass = -1;
  for (uint32_t n = 0; n < image.pixelCount; ++n) {
    const CompiledPixel& pixel = pixels[image.firstPixel + n];
    const int columnClass = pixel.dx & 3;
    if (columnClass != selectedClass) {
      SelectPlane((firstPlane + columnClass) & 3, readsScreen);
      selectedClass = columnClass;
    }
    const uint16_t offset =
        static_cast<uint16_t>(origin + pixel.dy * kLineBytes + ((firstPlane + pixel.dx) >> 2));
    const uint8_t under = pc::ReadVideo(offset);
    if (family == Family::kLayerA && pixel.sensor &&
        BackgroundSave.count < sizeof BackgroundSave.bytes) {
      BackgroundSave.bytes[BackgroundSave.count++] = under;
    }
    if (under < kFirstFrontColour) pc::WriteVideo(offset, pixel.colour);
  }
  SelectAllPlanes();
}

}  // namespace

void DrawObjectImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x,
                     int16_t y) {
  DrawImage(Family::kObject, image, pixels, x, y);
}

void DrawLayerAImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x,
                     int16_t y) {
  BackgroundSave.count = 0;
  DrawImage(Family::kLayerA, image, pixels, x, y);
}

void DrawLayerBImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x,
                     int16_t y) {
  DrawImage(Family::kLayerB, image, pixels, x, y);
}
