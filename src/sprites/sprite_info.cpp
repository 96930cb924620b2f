// The sprite sheet and its info table, both read whole at start-up.
#include "sprites/sprite_info.h"

#include "base/file_io.h"

SpriteInfoRecord SpriteInfo[kSpriteCount];
uint8_t SpriteSheet[kSpriteSheetSize];

void LoadSpriteFiles() {
  LoadFile("DATA\\DIE_ZEPO.SPR", kSpriteSheetSize, SpriteSheet);
  LoadFile("DATA\\DIE_ZEPO.INF", kSpriteInfoFileSize, SpriteInfo);
}
