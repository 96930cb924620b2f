// DIE_ZEPO.SPR and DIE_ZEPO.INF: the sheet sprites' pixels, column by column,
// and one record per sprite describing its frame and the box of its pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source_text.h"
#include "sprite_picture.h"

constexpr size_t kSheetBytes = kSpriteSheetSize;
constexpr size_t kInfoBytes = kSpriteInfoFileSize;

struct SpriteFiles {
  std::vector<uint8_t> sheet;  // kSheetBytes: the sprites' pixels, then zeros
  std::vector<uint8_t> info;   // kInfoBytes
};

// Lays the sheet out; fails when the sheet sprites do not fit into it or a
// frame is too large for a record.
bool BuildSpriteFiles(const SpritePictures& pictures, SpriteFiles* files);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The plan of the sheet: each group of sheet sprites and the bytes it may take.
struct BudgetLine {
  int first, last;
  int bytes;
  std::string what;
  int line;  // in the budget source
};
struct SheetBudget {
  std::string path;
  std::vector<BudgetLine> lines;
};

// Reads "budget FIRST LAST BYTES what" lines that cover 152..213 in order and
// fit the sheet together.
bool ReadSheetBudget(const std::string& path, SheetBudget* budget);
// Refuses a group that takes more than its line plans.
bool CheckSheetBudget(const SpritePictures& pictures, const SheetBudget& budget);
// A table of what each group plans and takes, for people to read.
bool WriteSheetBudget(const SpritePictures& pictures, const SheetBudget& budget,
                      const std::string& path);
