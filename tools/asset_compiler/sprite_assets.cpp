/*
 * Compiles the palette, font and sprite sources into the game's sprite files, generated C++
 * sources and previews. It reads BLOCKS.PAL and BLOCKS.PIC from the data directory, which
 * CompileRoadAssets writes, so the road half has to run first for them to be current. The font and
 * every sprite source add to one SpritePictures, which is then checked, budgeted, named and packed
 * before the chain of writes begins.
 */
#include "sprite_assets.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "compiled_table.h"
#include "font_source.h"
#include "sprite_names.h"
#include "sprite_palette.h"
#include "sprite_picture.h"
#include "sprite_previews.h"
#include "sprite_rules.h"
#include "sprite_sheet.h"

namespace {

// The sprite sources, read in this order (a picture may build on earlier ones).
const char* const kSpriteSources[] = {
    "sprites/counter.txt",      "sprites/window.txt",  "sprites/headings.txt", "sprites/rider.txt",
    "sprites/road_objects.txt", "sprites/figures.txt", "sprites/crash.txt",    "sprites/title.txt",
};

// Reports nothing itself: a file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
}

// Writes just the first kObjectColours entries, three bytes each.
bool WritePalette(const SpritePalette& palette, const std::string& path) {
  return WriteBytes(
      path, std::vector<uint8_t>(palette.rgb.begin(), palette.rgb.begin() + kObjectColours * 3));
}

}  // namespace

bool CompileSpriteAssets(const AssetPaths& paths) {
  SpritePalette palette;
  if (!ReadSpritePalette(paths.assets + "/sprites/palette.txt", &palette)) return false;
  ReadRoadColours(paths.data + "/BLOCKS.PAL", &palette);
  std::vector<uint8_t> blockPicture = ReadWholeFile(paths.data + "/BLOCKS.PIC");

  SpritePictures pictures(kSpriteNumbers);
  if (!ReadFontSource(paths.assets + "/font/font.txt", palette.names, &pictures)) return false;
  // The font went in before this loop, and the list order matters too, since each source receives
  // the pictures gathered so far.
  for (const char* source : kSpriteSources) {
    if (!ReadSpriteSource(paths.assets + "/" + source, palette.names, blockPicture, &pictures)) {
      return false;
    }
  }
  if (!CheckSpritePictures(pictures)) return false;
  SheetBudget budget;
  if (!ReadSheetBudget(paths.assets + "/sprites/budget.txt", &budget) ||
      !CheckSheetBudget(pictures, budget)) {
    return false;
  }

  SpriteNames names;
  if (!ReadSpriteNames(paths.assets + "/sprites/names.txt", pictures, &names)) return false;

  SpriteFiles files;
  if (!BuildSpriteFiles(pictures, &files)) return false;
  // The chain stops at the first failed write; files written before it stay on disk and later ones
  // are not attempted.
  return WritePalette(palette, paths.data + "/OBJECTSB.PAL") &&
         WriteBytes(paths.data + "/DIE_ZEPO.SPR", files.sheet) &&
         WriteBytes(paths.data + "/DIE_ZEPO.INF", files.info) &&
         WriteCompiledTable(pictures, paths.generated + "/compiled_images.cpp") &&
         WriteSpriteNumbers(names, paths.generated + "/sprites/sprite_numbers.h") &&
         WriteSheetBudget(pictures, budget, paths.previews + "/sprite_budget.txt") &&
         WriteSpritePreviews(pictures, palette, paths.assets + "/font/texts.txt", paths.previews);
}
