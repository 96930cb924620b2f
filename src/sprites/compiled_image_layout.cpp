// The layouts of compiled images: what the drawing of an image computes for
// every pixel, computed once per image and plane of its left edge. The
// offsets wrap at 64 KB when added to the origin, as the drawing's do.
#include "sprites/compiled_image_layout.h"

#include <cstddef>

#include "display/video_memory.h"

namespace {

constexpr int kPlanes = 4;
constexpr size_t kImages = sizeof kCompiledImages / sizeof kCompiledImages[0];

void LayOut(const CompiledImage& image, const CompiledPixel* pixels, int firstPlane,
            ImageLayout& layout) {
  layout.offsets.resize(image.pixelCount);
  layout.colours.resize(image.pixelCount);
  layout.passes.clear();
  for (uint16_t n = 0; n < image.pixelCount; ++n) {
    const CompiledPixel& pixel = pixels[image.firstPixel + n];
    const uint8_t columnClass = pixel.dx & 3;
    if (layout.passes.empty() || layout.passes.back().columnClass != columnClass) {
      layout.passes.push_back(ImagePass{columnClass, n, 0});
    }
    layout.passes.back().count += 1;
    layout.offsets[n] =
        static_cast<uint16_t>(pixel.dy * kLineBytes + ((firstPlane + pixel.dx) >> 2));
    layout.colours[n] = pixel.colour;
  }
}

struct KeptLayout {
  bool laidOut = false;
  ImageLayout layout;
};

KeptLayout KeptLayouts[kImages][kPlanes];

}  // namespace

const ImageLayout& LayoutOf(const CompiledImage& image, const CompiledPixel* pixels, int firstPlane,
                            ImageLayout& scratch) {
  const bool gameImage =
      pixels == kCompiledPixels && &image >= kCompiledImages && &image < kCompiledImages + kImages;
  if (!gameImage) {
    LayOut(image, pixels, firstPlane, scratch);
    return scratch;
  }
  KeptLayout& kept = KeptLayouts[&image - kCompiledImages][firstPlane];
  if (!kept.laidOut) {
    LayOut(image, pixels, firstPlane, kept.layout);
    kept.laidOut = true;
  }
  return kept.layout;
}
