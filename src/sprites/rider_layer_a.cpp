// The bicycle layer: drawn with its sensor save, then the collision scan reads
// what lay under the sensors.
#include "ride/collision_scan.h"
#include "sprites/compiled_sprite.h"
#include "sprites/compiled_sprite_numbers.h"

void DrawRiderLayerA(uint16_t number, int16_t x, int16_t y) {
  if (number < kFirstLayerASprite || number > kLastLayerASprite) return;
  DrawLayerAImage(kCompiledImages[number], kCompiledPixels, x, y);
  CollisionScan();
}
