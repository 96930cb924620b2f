// The staged palette, the working palette and the fades.
#pragma once

#include <cstdint>

extern uint8_t PaletteStaging[768];  // 8-bit intensities, colours 0..255
extern uint8_t WorkingPalette[768];  // 6-bit DAC values of the latest step

void WriteDacRange(uint16_t first, uint16_t count, const uint8_t* palette);
void WriteDacRangeOnRetrace(uint16_t first, uint16_t count, const uint8_t* palette);
void FadeRangeIn(uint16_t first, uint16_t count, const uint8_t* source);
void FadeRangeOut(uint16_t first, uint16_t count, const uint8_t* source);
void FadeIn();
void FadeOut();
void BlackenDac();
