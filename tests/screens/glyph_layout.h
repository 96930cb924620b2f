// What a text should look like in video memory: every glyph's compiled pixels
// at the position the font's widths give it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "screens/text_output.h"
#include "screens_pc.h"
#include "sprites/compiled_images.h"

namespace screens_test {

using PixelMap = std::map<std::pair<int, int>, uint8_t>;  // (x, y) -> colour

struct PlacedImage {
  uint16_t sprite;
  int x;
  int y;
};

inline void AddImage(PixelMap& pixels, const PlacedImage& placed) {
  const CompiledImage& image = kCompiledImages[placed.sprite];
  for (uint32_t n = 0; n < image.pixelCount; ++n) {
    const CompiledPixel& p = kCompiledPixels[image.firstPixel + n];
    pixels[{placed.x + p.dx, placed.y + p.dy}] = p.colour;
  }
}

inline PixelMap ImagesAt(const std::vector<PlacedImage>& images) {
  PixelMap pixels;
  for (const PlacedImage& placed : images) AddImage(pixels, placed);
  return pixels;
}

// The non-zero pixels of the draw page inside the rectangle.
inline PixelMap DrawnPixels(int left, int top, int right, int bottom) {
  PixelMap pixels;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const uint8_t colour = PagePixel(PageSet.drawPage, x, y);
      if (colour != 0) pixels[{x, y}] = colour;
    }
  }
  return pixels;
}

// Reports the first few pixels where the two maps differ.
inline ::testing::AssertionResult SamePixels(const PixelMap& expected, const PixelMap& drawn) {
  std::string report;
  int differences = 0;
  auto note = [&](std::pair<int, int> at, int want, int got) {
    if (++differences <= 6) {
      report += " (" + std::to_string(at.first) + "," + std::to_string(at.second) + ") wanted " +
                std::to_string(want) + " got " + std::to_string(got) + ";";
    }
  };
  for (const auto& [at, colour] : expected) {
    auto it = drawn.find(at);
    const int got = it == drawn.end() ? 0 : it->second;
    if (got != colour) note(at, colour, got);
  }
  for (const auto& [at, colour] : drawn) {
    if (expected.count(at) == 0) note(at, 0, colour);
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels differ:" << report;
}

}  // namespace screens_test
