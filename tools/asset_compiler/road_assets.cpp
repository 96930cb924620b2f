// The road half of the asset compiler: reads the palette, the blocks and the
// level from assets/ and writes BLOCKS.PAL, BLOCKS.PIC and DIE_ZEPO.LEV.
#include "road_assets.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "road_data.h"

namespace {

// The level file's 17 header bytes; the game skips them.
constexpr char kLevelHeader[kLevelHeaderSize + 1] = "DIE ZEPO STRECKE\x1A";

bool WriteDataFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  return true;
}

std::vector<uint8_t> PaletteFile(const RoadPalette& palette) {
  std::vector<uint8_t> bytes;
  for (int colour = kFirstRoadColour; colour < 256; ++colour) {
    bytes.insert(bytes.end(), palette.rgb[colour], palette.rgb[colour] + 3);
  }
  return bytes;
}

// Block b at x = 16 (b mod 20), y = 16 (b div 20); the rest of the picture 0.
std::vector<uint8_t> BlockPicture(const BlockSheet& sheet) {
  std::vector<uint8_t> bytes(kSheetWidth * kSheetHeight, 0);
  for (int block = 0; block < kBlockCount; ++block) {
    int left = block % 20 * kBlockSize;
    int top = block / 20 * kBlockSize;
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) {
        bytes[(top + y) * kSheetWidth + left + x] = sheet.pixels[block][y * kBlockSize + x];
      }
    }
  }
  return bytes;
}

std::vector<uint8_t> LevelFile(const RoadLevel& level) {
  std::vector<uint8_t> bytes(kLevelHeader, kLevelHeader + kLevelHeaderSize);
  bytes.insert(bytes.end(), level.cells.begin(), level.cells.end());
  return bytes;
}

}  // namespace

bool CompileRoadAssets(const AssetPaths& paths) {
  static RoadPalette palette;
  static BlockSheet sheet;
  static RoadLevel level;
  palette = RoadPalette();
  sheet = BlockSheet();
  level = RoadLevel();
  return ReadRoadPalette(paths.assets + "/palette/road.txt", &palette) &&
         ReadBlockSheet(paths.assets + "/blocks", palette, &sheet) &&
         ReadRoadLevel(paths.assets + "/level/road.txt", sheet, &level) &&
         WriteDataFile(paths.data + "/BLOCKS.PAL", PaletteFile(palette)) &&
         WriteDataFile(paths.data + "/BLOCKS.PIC", BlockPicture(sheet)) &&
         WriteDataFile(paths.data + "/DIE_ZEPO.LEV", LevelFile(level)) &&
         WriteRoadPreviews(paths.previews, palette, sheet, level);
}
