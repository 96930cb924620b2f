/*
 * Scales an RGB picture in two passes driven by tables. MakeScaleTables works out, for each output
 * column and row, which two source pixels to mix and in what proportion. Scale stretches every
 * source line to the output width, then mixes those lines into output rows. The picture enlarged
 * by factor is never stored; it exists only in the table arithmetic. The tables depend on sizes
 * alone, so one set serves any number of frames of the same size.
 */
#include "host/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kFullWeight = 256;

// Output positions 0..outputs-1 over the source enlarged by factor, sampled at
// pixel centres as a linear filter samples a texture.
std::vector<ScaleTap> MakeTaps(int outputs, int sources, int factor) {
  std::vector<ScaleTap> taps(static_cast<size_t>(std::max(outputs, 0)));
  const int enlarged = sources * factor;
  for (int o = 0; o < outputs; ++o) {
    // With 2 sources, factor 2 and 3 outputs, o = 1 gives u = 1.5: enlarged pixels 1 and 2, which
    // are source pixels 0 and 1, at weight 128.
    const double u = (o + 0.5) * enlarged / outputs - 0.5;
    const double below = std::floor(u);
    // At the edges u can fall outside the enlarged picture; clamping repeats the edge pixel.
    const int i0 = std::clamp(static_cast<int>(below), 0, enlarged - 1);
    const int i1 = std::clamp(static_cast<int>(below) + 1, 0, enlarged - 1);
    ScaleTap& tap = taps[o];
    tap.first = static_cast<uint16_t>(i0 / factor);
    tap.second = static_cast<uint16_t>(i1 / factor);
    // Two neighbours cut from the same source pixel need no blending.
    if (tap.first != tap.second) {
      tap.weight = static_cast<uint16_t>(std::lround((u - below) * kFullWeight));
    }
    // Rounding can reach the full weight, which means the second pixel alone; stored as weight 0,
    // it takes the plain copy path in Scale.
    if (tap.weight == kFullWeight) {
      tap.first = tap.second;
      tap.weight = 0;
    }
  }
  return taps;
}

// All four bytes of both pixels at once, two bytes to a multiplication.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  // The weights add up to 256, so a byte's sum is at most 255 * 256 = 65280 and fits the 16 bits
  // the masks leave it, without spilling into its neighbour. Mixing 0 and 255 at weight 128 gives
  // 127.
  const uint32_t keep = kFullWeight - weight;
  const uint32_t even = (((a & 0x00FF00FF) * keep + (b & 0x00FF00FF) * weight) >> 8) & 0x00FF00FF;
  const uint32_t odd = (((a >> 8) & 0x00FF00FF) * keep + ((b >> 8) & 0x00FF00FF) * weight) & 0xFF00FF00;
  return even | odd;
}

uint32_t Pack(const uint8_t* rgb) {
  return uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | uint32_t{rgb[2]};
}

// The rows are blended after this step, and Blend works byte by byte, so the shifts must be
// multiples of 8.
uint32_t ToLayout(uint32_t packed, const PixelLayout& layout) {
  return ((packed >> 16) & 0xFF) << layout.redShift | ((packed >> 8) & 0xFF) << layout.greenShift |
         (packed & 0xFF) << layout.blueShift;
}

}  // namespace

ScaleTables MakeScaleTables(int width, int height, int factor, int sourceWidth, int sourceHeight) {
  ScaleTables tables;
  tables.width = std::max(width, 0);
  tables.height = std::max(height, 0);
  // At least one source pixel and a factor of 1 keep the upper clamp bound in MakeTaps from going
  // below zero.
  tables.sourceWidth = std::max(sourceWidth, 1);
  tables.sourceHeight = std::max(sourceHeight, 1);
  factor = std::max(factor, 1);
  tables.columns = MakeTaps(tables.width, tables.sourceWidth, factor);
  tables.rows = MakeTaps(tables.height, tables.sourceHeight, factor);
  return tables;
}

// rgb must hold the source size the tables were made for. pitch counts 32-bit pixels from one
// output row to the next, not bytes.
void PictureScaler::Scale(const uint8_t* rgb, const ScaleTables& tables, const PixelLayout& layout,
                          uint32_t* out, int pitch) {
  const size_t width = static_cast<size_t>(tables.width);
  const int sourceWidth = tables.sourceWidth;
  lines_.resize(width * tables.sourceHeight);
  source_.resize(sourceWidth);
  uint32_t* source = source_.data();
  for (int y = 0; y < tables.sourceHeight; ++y) {
    for (int x = 0; x < sourceWidth; ++x) source[x] = Pack(rgb + (y * sourceWidth + x) * 3);
    uint32_t* line = &lines_[y * width];
    for (size_t x = 0; x < width; ++x) {
      const ScaleTap& tap = tables.columns[x];
      const uint32_t pixel = tap.weight == 0 ? source[tap.first]
                                             : Blend(source[tap.first], source[tap.second], tap.weight);
      line[x] = ToLayout(pixel, layout);
    }
  }
  for (int y = 0; y < tables.height; ++y) {
    const ScaleTap& tap = tables.rows[y];
    uint32_t* row = out + static_cast<size_t>(y) * pitch;
    const uint32_t* first = &lines_[tap.first * width];
    // A row that falls within one source line is a straight copy of the stretched line.
    if (tap.weight == 0) {
      std::memcpy(row, first, width * sizeof(uint32_t));
      continue;
    }
    const uint32_t* second = &lines_[tap.second * width];
    for (size_t x = 0; x < width; ++x) row[x] = Blend(first[x], second[x], tap.weight);
  }
}
