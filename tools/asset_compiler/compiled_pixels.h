// A compiled image's pixels in drawing order: column class dx mod 4 = 0, 1,
// 2, 3; inside a class line by line from the top, left to right. Bicycle
// images mark their sensor pixels: the leftmost and rightmost pixel of every
// line and the topmost of every column.
#pragma once

#include <cstdint>
#include <vector>

#include "sprite_picture.h"

struct OrderedPixel {
  uint8_t dx;
  uint8_t dy;
  uint8_t colour;
  uint8_t sensor;
};

std::vector<OrderedPixel> OrderCompiledPixels(const SpritePicture& picture, bool markSensors);
int CountSensors(const std::vector<OrderedPixel>& pixels);
