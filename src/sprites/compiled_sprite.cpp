// The compiled sprites by number: object sprites and the rider's body layer.
#include "sprites/compiled_sprite.h"

#include "sprites/compiled_sprite_numbers.h"

void DrawObjectSprite(uint16_t number, int16_t x, int16_t y) {
  if (number > kLastObjectSprite) return;
  DrawObjectImage(kCompiledImages[number], kCompiledPixels, x, y);
}

void DrawRiderLayerB(uint16_t number, int16_t x, int16_t y) {
  if (number < kFirstLayerBSprite || number > kLastLayerBSprite) return;
  DrawLayerBImage(kCompiledImages[number], kCompiledPixels, x, y);
}
