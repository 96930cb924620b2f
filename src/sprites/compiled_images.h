// The compiled images 0..151 as data: every pixel of an image in drawing order
// (column class dx mod 4 = 0, 1, 2, 3; inside a class line by line from the
// top, left to right). Generated at build time from the pictures in assets/.
#pragma once

#include <cstdint>

#include "sprites/compiled_sprite_numbers.h"

struct CompiledPixel {
  uint8_t dx;
  uint8_t dy;
  uint8_t colour;
  uint8_t sensor;  // 1: a sensor pixel of a bicycle image
};

struct CompiledImage {
  uint32_t firstPixel;  // index into the pixel table
  uint16_t pixelCount;
  uint16_t sensorCount;
};

extern const CompiledImage kCompiledImages[kLastLayerBSprite + 1];
extern const CompiledPixel kCompiledPixels[];
