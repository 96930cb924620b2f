// Where the pixels of a compiled image land, measured from the image's origin
// byte, for each of the four planes its left edge can lie in; and the passes,
// runs of pixels of one column class, in which they are drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "sprites/compiled_images.h"

struct ImagePass {
  uint8_t columnClass;  // dx mod 4
  uint16_t first;       // index of the pass's first pixel in the image
  uint16_t count;
};

struct ImageLayout {
  std::vector<uint16_t> offsets;  // per pixel: dy lines and the byte of its column from the origin
  std::vector<uint8_t> colours;   // per pixel
  std::vector<ImagePass> passes;  // in drawing order
};

// The layout of image from pixels for a left edge in firstPlane (0..3). The
// game's own images are laid out once and kept; any other is laid out into
// scratch.
const ImageLayout& LayoutOf(const CompiledImage& image, const CompiledPixel* pixels, int firstPlane,
                            ImageLayout& scratch);
