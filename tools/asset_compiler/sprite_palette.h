// The object colours 0..47 (OBJECTSB.PAL) and the whole palette the game shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "source_text.h"

constexpr int kObjectColours = 48;

struct SpritePalette {
  std::array<uint8_t, 256 * 3> rgb{};  // 0..47 from the source, 48..255 from BLOCKS.PAL
  ColourNames names;                   // the names of 0..47, for legends
};

// Reads the source: one line "colour N RRGGBB NAME" for each of 0..47.
bool ReadSpritePalette(const std::string& path, SpritePalette* palette);

// Takes colours 48..255 from the block palette file (208 records of three
// bytes); they are only needed for previews and are left black without it.
void ReadRoadColours(const std::string& blocksPalPath, SpritePalette* palette);
