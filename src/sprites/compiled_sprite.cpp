// The compiled sprites by number: object sprites and the rider's two layers.
#include "sprites/compiled_sprite.h"

#include "sprites/compiled_sprite_numbers.h"

// The table itself goes up to 151, so a number past 111 would still find an image, but one of the
// rider's, which needs the screen colour test that object drawing leaves out.
void DrawObjectSprite(uint16_t number, int16_t x, int16_t y) {
  if (number > kLastObjectSprite) return;
  DrawObjectImage(kCompiledImages[number], kCompiledPixels, x, y);
}

bool DrawRiderLayerA(uint16_t number, int16_t x, int16_t y) {
  // A refused number leaves BackgroundSave untouched, because its count is reset only in
  // DrawLayerAImage.
  if (number < kFirstLayerASprite || number > kLastLayerASprite) return false;
  DrawLayerAImage(kCompiledImages[number], kCompiledPixels, x, y);
  return true;
}

void DrawRiderLayerB(uint16_t number, int16_t x, int16_t y) {
  if (number < kFirstLayerBSprite || number > kLastLayerBSprite) return;
  DrawLayerBImage(kCompiledImages[number], kCompiledPixels, x, y);
}
