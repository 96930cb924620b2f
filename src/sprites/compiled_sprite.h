// The compiled sprites: object sprites, and the rider's two layers with the
// priority test and the bicycle's sensor save.
#pragma once

#include <cstdint>

#include "sprites/compiled_images.h"

// Screen colours from here up stand in front of the rider: his layers are
// not drawn over them.
constexpr uint8_t kFirstFrontColour = 224;

struct BackgroundSaveRecord {
  uint8_t bytes[256];
  uint16_t count;
};
extern BackgroundSaveRecord BackgroundSave;

void DrawObjectSprite(uint16_t number, int16_t x, int16_t y);
// The bicycle layer, with its sensor save; false when number is not one of its sprites.
bool DrawRiderLayerA(uint16_t number, int16_t x, int16_t y);
void DrawRiderLayerB(uint16_t number, int16_t x, int16_t y);

// The three families' drawing over a given image, for the routines above and
// for tests with images of their own.
void DrawObjectImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x, int16_t y);
void DrawLayerAImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x, int16_t y);
void DrawLayerBImage(const CompiledImage& image, const CompiledPixel* pixels, int16_t x, int16_t y);
