// A picture being drawn by the steps of a block recipe: one block (16 x 16)
// or several blocks drawn together (a house, a car) and cut apart afterwards.
#pragma once

#include <cstdint>
#include <vector>

struct BlockCanvas {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;  // palette indices; kClearPixel where nothing is drawn yet
  // For each pixel the source line of the step that drew it last, so that a
  // wrong colour can be reported where it was drawn.
  std::vector<int> lines;
  int currentLine = 0;
  // The area that fill, speckle, noise, pattern and remap work on.
  int regionX = 0, regionY = 0, regionWidth = 0, regionHeight = 0;
};

void StartCanvas(BlockCanvas* canvas, int width, int height);
void SetRegion(BlockCanvas* canvas, int x, int y, int width, int height);  // clipped

// Every step works inside the region.
void FillRegion(BlockCanvas* canvas, int colour);
// Sets about `percent` of the pixels to colour, chosen by a seeded hash of
// their position, so the same seed always gives the same grain.
void SpeckleRegion(BlockCanvas* canvas, uint32_t seed, int percent, int colour);
// Every pixel takes one of the colours, chosen by the same hash.
void NoiseRegion(BlockCanvas* canvas, uint32_t seed, const std::vector<int>& colours);
// Repeats a small picture over the region, anchored at the canvas origin so
// that neighbouring blocks continue it; clear pixels of the pattern keep
// what is there.
void PatternRegion(BlockCanvas* canvas, const std::vector<int>& pattern, int patternWidth,
                   int patternHeight);
// Replaces colour from[i] by to[i].
void RemapRegion(BlockCanvas* canvas, const std::vector<int>& from, const std::vector<int>& to);

// Draws a picture at (x, y); clear pixels keep what is there. Clipped.
void StampPicture(BlockCanvas* canvas, const std::vector<int>& picture, int x, int y,
                  int pictureWidth, int pictureHeight);
void FlipCanvas(BlockCanvas* canvas, bool horizontal);

uint32_t PixelHash(uint32_t seed, int x, int y);

// Round things seen from above, in pixel centres at (x + 0.5, y + 0.5).
// A lit ball (tree crown, bush): the colours run from shadow to light, the
// light coming low from the upper right; grain (0..100) roughens the shading
// in 2 x 2 clumps, and the outermost ring is frayed, for foliage.
void DrawBall(BlockCanvas* canvas, int cx, int cy, int radius, uint32_t seed, int grain,
              const std::vector<int>& colours);
void FillDisc(BlockCanvas* canvas, int cx, int cy, int radius, int colour);
// Replaces colours inside a disc, for the shadow a round thing casts.
void RemapDisc(BlockCanvas* canvas, int cx, int cy, int radius, const std::vector<int>& from,
               const std::vector<int>& to);
