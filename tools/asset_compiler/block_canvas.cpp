/*
 * Draws block pictures as palette indices and remembers for each pixel which source line drew it.
 * StartCanvas comes first, and the caller sets currentLine before each step. Fill, speckle, noise,
 * pattern and remap go through ForRegion, balls and discs through ForDisc; both hand a small step
 * function the pixel to change and note the line if it did. Stamps, flips and discs ignore the
 * region and are bounded by the canvas alone. All irregular texture comes from PixelHash, so equal
 * input gives equal pictures.
 */
#include "block_canvas.h"

#include <algorithm>
#include <cmath>

#include "source_text.h"

namespace {

// There is no bounds check here: the region must lie inside the canvas, which SetRegion ensures. A
// pixel set to the colour it already had keeps its earlier line.
template <typename Step>
void ForRegion(BlockCanvas* canvas, Step step) {
  for (int y = canvas->regionY; y < canvas->regionY + canvas->regionHeight; ++y) {
    for (int x = canvas->regionX; x < canvas->regionX + canvas->regionWidth; ++x) {
      size_t i = static_cast<size_t>(y) * canvas->width + x;
      int before = canvas->pixels[i];
      step(x, y, canvas->pixels[i]);
      if (canvas->pixels[i] != before) canvas->lines[i] = canvas->currentLine;
    }
  }
}

}  // namespace

// Unsigned arithmetic wraps by definition, so negative coordinates and overflow are harmless. The
// shifts carry high bits down, which matters because callers use only a remainder of the result.
uint32_t PixelHash(uint32_t seed, int x, int y) {
  uint32_t h = seed * 0x9E3779B1u + static_cast<uint32_t>(x) * 0x85EBCA77u +
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

void StartCanvas(BlockCanvas* canvas, int width, int height) {
  canvas->width = width;
  canvas->height = height;
  canvas->pixels.assign(static_cast<size_t>(width) * height, kClearPixel);
  canvas->lines.assign(canvas->pixels.size(), 0);
  SetRegion(canvas, 0, 0, width, height);
}

void SetRegion(BlockCanvas* canvas, int x, int y, int width, int height) {
  int left = std::clamp(x, 0, canvas->width);
  int top = std::clamp(y, 0, canvas->height);
  // The right edge is clamped from left upwards, so the width can't be negative. On a 16-wide
  // canvas x -4 with width 10 leaves columns 0 to 5, and x 20 leaves an empty region.
  int right = std::clamp(x + width, left, canvas->width);
  int bottom = std::clamp(y + height, top, canvas->height);
  canvas->regionX = left;
  canvas->regionY = top;
  canvas->regionWidth = right - left;
  canvas->regionHeight = bottom - top;
}

void FillRegion(BlockCanvas* canvas, int colour) {
  ForRegion(canvas, [&](int, int, int& pixel) { pixel = colour; });
}

void SpeckleRegion(BlockCanvas* canvas, uint32_t seed, int percent, int colour) {
  ForRegion(canvas, [&](int x, int y, int& pixel) {
    if (static_cast<int>(PixelHash(seed, x, y) % 100) < percent) pixel = colour;
  });
}

void NoiseRegion(BlockCanvas* canvas, uint32_t seed, const std::vector<int>& colours) {
  if (colours.empty()) return;
  ForRegion(canvas, [&](int x, int y, int& pixel) {
    pixel = colours[PixelHash(seed, x, y) % colours.size()];
  });
}

void PatternRegion(BlockCanvas* canvas, const std::vector<int>& pattern, int patternWidth,
                   int patternHeight) {
  ForRegion(canvas, [&](int x, int y, int& pixel) {
    int value = pattern[static_cast<size_t>(y % patternHeight) * patternWidth + x % patternWidth];
    if (value != kClearPixel) pixel = value;
  });
}

void RemapRegion(BlockCanvas* canvas, const std::vector<int>& from, const std::vector<int>& to) {
  ForRegion(canvas, [&](int, int, int& pixel) {
    for (size_t i = 0; i < from.size(); ++i) {
      if (pixel == from[i]) {
        // Stopping at the first match lets a remap swap two colours: with A to B and B to A, going
        // on would turn the pixel back.
        pixel = to[i];
        return;
      }
    }
  });
}

void StampPicture(BlockCanvas* canvas, const std::vector<int>& picture, int x, int y,
                  int pictureWidth, int pictureHeight) {
  for (int py = 0; py < pictureHeight; ++py) {
    for (int px = 0; px < pictureWidth; ++px) {
      int value = picture[static_cast<size_t>(py) * pictureWidth + px];
      int cx = x + px;
      int cy = y + py;
      if (value == kClearPixel || cx < 0 || cy < 0 || cx >= canvas->width || cy >= canvas->height) {
        continue;
      }
      canvas->pixels[static_cast<size_t>(cy) * canvas->width + cx] = value;
      // Unlike the region steps, a stamp claims the line even where the colour stays the same.
      canvas->lines[static_cast<size_t>(cy) * canvas->width + cx] = canvas->currentLine;
    }
  }
}

void FlipCanvas(BlockCanvas* canvas, bool horizontal) {
  // A second buffer is needed, because flipping in place would overwrite pixels that are still to
  // be read.
  std::vector<int> flipped(canvas->pixels.size());
  for (int y = 0; y < canvas->height; ++y) {
    for (int x = 0; x < canvas->width; ++x) {
      int sx = horizontal ? canvas->width - 1 - x : x;
      int sy = horizontal ? y : canvas->height - 1 - y;
      flipped[static_cast<size_t>(y) * canvas->width + x] =
          canvas->pixels[static_cast<size_t>(sy) * canvas->width + sx];
    }
  }
  canvas->pixels.swap(flipped);
  canvas->lines.assign(canvas->pixels.size(), canvas->currentLine);
}

namespace {

template <typename Step>
void ForDisc(BlockCanvas* canvas, int cx, int cy, int radius, Step step) {
  if (radius < 1) return;
  for (int y = std::max(cy - radius, 0); y < std::min(cy + radius, canvas->height); ++y) {
    for (int x = std::max(cx - radius, 0); x < std::min(cx + radius, canvas->width); ++x) {
      // The centre is a corner between pixels, so a radius of 2 around 8 covers columns 6 to 9
      // with dx -0.75, -0.25, 0.25 and 0.75. The corner pixel has d2 1.125 and is left out.
      double dx = (x + 0.5 - cx) / radius;
      double dy = (y + 0.5 - cy) / radius;
      double d2 = dx * dx + dy * dy;
      if (d2 > 1.0) continue;
      size_t i = static_cast<size_t>(y) * canvas->width + x;
      int before = canvas->pixels[i];
      step(x, y, dx, dy, d2, canvas->pixels[i]);
      if (canvas->pixels[i] != before) canvas->lines[i] = canvas->currentLine;
    }
  }
}

}  // namespace

void DrawBall(BlockCanvas* canvas, int cx, int cy, int radius, uint32_t seed, int grain,
              const std::vector<int>& colours) {
  if (colours.empty() || radius < 1) return;
  // The direction towards the light, close to unit length; y grows downwards, so the negative ly
  // points up.
  const double lx = 0.62, ly = -0.42, lz = 0.66;
  ForDisc(canvas, cx, cy, radius, [&](int x, int y, double dx, double dy, double d2, int& pixel) {
    double rim = std::sqrt(d2) * radius;
    // About 45 in 100 rim pixels keep what was there. The seed differs from the clumps' so that
    // the two patterns don't coincide.
    if (rim > radius - 1.2 && PixelHash(seed + 1, x, y) % 100 < 45) return;
    double dz = std::sqrt(std::max(0.0, 1.0 - d2));
    double light = (dx * lx + dy * ly + dz * lz) * 0.5 + 0.5;
    // Halving the coordinates gives four neighbouring pixels the same value between -0.5 and 0.5;
    // a grain of 20 then shifts the light by at most 0.1.
    double clump = static_cast<double>(PixelHash(seed, x / 2, y / 2) % 101) / 100.0 - 0.5;
    light += clump * grain / 100.0;
    int index = static_cast<int>(light * static_cast<double>(colours.size()));
    // The clamp is needed because grain can push light outside 0..1, and a light of exactly 1 with
    // five colours would give index 5.
    pixel = colours[std::clamp(index, 0, static_cast<int>(colours.size()) - 1)];
  });
}

void FillDisc(BlockCanvas* canvas, int cx, int cy, int radius, int colour) {
  ForDisc(canvas, cx, cy, radius,
          [&](int, int, double, double, double, int& pixel) { pixel = colour; });
}

void RemapDisc(BlockCanvas* canvas, int cx, int cy, int radius, const std::vector<int>& from,
               const std::vector<int>& to) {
  ForDisc(canvas, cx, cy, radius, [&](int, int, double, double, double, int& pixel) {
    for (size_t i = 0; i < from.size(); ++i) {
      if (pixel == from[i]) {
        pixel = to[i];
        return;
      }
    }
  });
}
