// Drawing a sprite of the sprite sheet, clipped to the screen.
#pragma once

#include <cstdint>

void DrawSheetSprite(uint16_t number, int16_t x, int16_t y);
