// DIE_ZEPO.SPR and DIE_ZEPO.INF: the sheet sprites' pixels, column by column,
// and one record per sprite describing its frame and the box of its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sprite_picture.h"

constexpr size_t kSheetBytes = 47586;
constexpr size_t kInfoBytes = 1712;

struct SpriteFiles {
  std::vector<uint8_t> sheet;  // at most kSheetBytes
  std::vector<uint8_t> info;   // kInfoBytes
};

// Lays the sheet out; fails when the sheet sprites do not fit into it or a
// frame is too large for a record.
bool BuildSpriteFiles(const SpritePictures& pictures, SpriteFiles* files);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A table of the bytes each group of sheet sprites takes.
bool WriteSheetBudget(const SpritePictures& pictures, const std::string& path);
