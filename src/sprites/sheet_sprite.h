// Drawing a sprite of the sprite sheet, clipped to the screen.
#pragma once

#include <cstdint>

// A sprite whose top left corner lies this far off the screen is not drawn
// (nor erased) at all.
constexpr int kRejectLeft = -50;
constexpr int kRejectTop = -51;

void DrawSheetSprite(uint16_t number, int16_t x, int16_t y);
