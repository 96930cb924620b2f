// Erasing sprites by latched copies from the clean page.
#pragma once

#include <cstdint>

void EraseRect(int16_t x, int16_t y, int16_t w, int16_t h);
void EraseSpriteBox(uint16_t number, int16_t x, int16_t y);
void EraseRiderArea(int16_t x, int16_t y);
void ClipAndCopy(int16_t x, int16_t y, int16_t w, int16_t h);
void CopyCleanRect(int16_t x, int16_t y, int16_t w, int16_t h);
