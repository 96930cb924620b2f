// Sharp scaling of the PC's picture (320 x 200, or the text mode's 720 x 400)
// into a window's 4:3 area: the same
// result as enlarging it by whole pixels (nearest neighbour) to a multiple
// that covers the area and then shrinking that smoothly (linear) to the area,
// done in one pass so that no enlarged picture is ever drawn. Only the
// output pixels that straddle a source pixel edge are blended.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc.h"

// One output column or row: a blend of two source columns or rows.
struct ScaleTap {
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t weight = 0;  // of second, 0..256
};

struct ScaleTables {
  int width = 0;   // of the area
  int height = 0;
  int sourceWidth = 0;  // of the picture
  int sourceHeight = 0;
  std::vector<ScaleTap> columns;  // one per output column, source x 0..sourceWidth-1
  std::vector<ScaleTap> rows;     // one per output row, source y 0..sourceHeight-1
};

// Where red, green and blue sit in a 32-bit output pixel.
struct PixelLayout {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
};

// factor: the whole multiple of the enlargement (see SharpScaleFactor).
ScaleTables MakeScaleTables(int width, int height, int factor,
                            int sourceWidth = pc::kGraphicsPictureWidth,
                            int sourceHeight = pc::kGraphicsPictureHeight);

class PictureScaler {
 public:
  // rgb: the picture's pixels of three bytes; out: the area's top-left
  // pixel, pitch in pixels.
  void Scale(const uint8_t* rgb, const ScaleTables& tables, const PixelLayout& layout,
             uint32_t* out, int pitch);

 private:
  std::vector<uint32_t> source_;  // one source line, packed
  std::vector<uint32_t> lines_;   // the source lines, scaled across
};
