/*
 * Zeroes the sprite tables, saved background and latched pages; sheet sprites then have width 0
 * and draw nothing until reloaded.
 */
#include "sprites/sprites_reset.h"

#include <cstring>

#include "sprites/compiled_sprite.h"
#include "sprites/erase_latch.h"
#include "sprites/sprite_info.h"

void ResetSpritesSubsystem() {
  std::memset(SpriteInfo, 0, sizeof SpriteInfo);
  std::memset(SpriteSheet, 0, sizeof SpriteSheet);
  std::memset(&BackgroundSave, 0, sizeof BackgroundSave);
  RestoreState = RestoreStateRecord{};
}
