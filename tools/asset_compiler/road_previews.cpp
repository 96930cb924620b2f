// Pictures of the road's data for people to look at: the block sheet with
// numbers, the blocks one rides over beside those that end the ride, the
// whole level as strips, and the palette with its classes.
#include <algorithm>
#include <string>
#include <vector>

#include "host/image/png_writer.h"
#include "road_data.h"

namespace {

struct Picture {
  int width;
  int height;
  std::vector<uint8_t> rgb;
  Picture(int w, int h, uint8_t grey)
      : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3, grey) {}
  void Set(int x, int y, const uint8_t colour[3]) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    for (int c = 0; c < 3; ++c) rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = colour[c];
  }
};

// Digits 0..9 in a 3 x 5 font, one bit per pixel, rows top to bottom.
constexpr uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                  0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

void DrawNumber(Picture* picture, int x, int y, int number, int scale) {
  static const uint8_t kInk[3] = {255, 255, 255};
  std::string digits = std::to_string(number);
  for (char digit : digits) {
    uint16_t bits = kDigits[digit - '0'];
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (!(bits & (1 << (14 - row * 3 - column)))) continue;
        for (int sy = 0; sy < scale; ++sy) {
          for (int sx = 0; sx < scale; ++sx) {
            picture->Set(x + column * scale + sx, y + row * scale + sy, kInk);
          }
        }
      }
    }
    x += 4 * scale;
  }
}

void DrawBlock(Picture* picture, const RoadPalette& palette, const BlockSheet& sheet, int block,
               int x, int y, int scale) {
  for (int py = 0; py < kBlockSize * scale; ++py) {
    for (int px = 0; px < kBlockSize * scale; ++px) {
      int colour = sheet.pixels[block][(py / scale) * kBlockSize + px / scale];
      picture->Set(x + px, y + py, palette.rgb[colour]);
    }
  }
}

bool WriteBlockSheetPreview(const std::string& path, const RoadPalette& palette,
                            const BlockSheet& sheet) {
  constexpr int kScale = 3, kLabel = 14, kGap = 4;
  constexpr int kCellWidth = kBlockSize * kScale + kGap;
  constexpr int kCellHeight = kBlockSize * kScale + kLabel;
  Picture picture(20 * kCellWidth + kGap, 12 * kCellHeight + kGap, 40);
  for (int block = 0; block < kBlockCount; ++block) {
    int x = kGap + block % 20 * kCellWidth;
    int y = kGap + block / 20 * kCellHeight;
    DrawNumber(&picture, x, y, block, 2);
    DrawBlock(&picture, palette, sheet, block, x, y + kLabel - 2, kScale);
  }
  return WritePng(path, picture.rgb.data(), picture.width, picture.height);
}

// The road as it rides: the start in the first strip (from its bottom up),
// the far end at the top of the last, row numbers every ten rows.
bool WriteRoadStrips(const std::string& path, const RoadPalette& palette, const BlockSheet& sheet,
                     const RoadLevel& level) {
  constexpr int kStrips = 8, kRowsPerStrip = kMapRows / kStrips, kMargin = 20;
  constexpr int kStripWidth = kMargin + kMapColumns * kBlockSize + 8;
  Picture picture(kStrips * kStripWidth, kRowsPerStrip * kBlockSize, 24);
  for (int strip = 0; strip < kStrips; ++strip) {
    int firstRow = kMapRows - (strip + 1) * kRowsPerStrip;
    int left = strip * kStripWidth + kMargin;
    for (int r = 0; r < kRowsPerStrip; ++r) {
      int row = firstRow + r;
      for (int column = 0; column < kMapColumns; ++column) {
        DrawBlock(&picture, palette, sheet, level.cells[row * kMapColumns + column],
                  left + column * kBlockSize, r * kBlockSize, 1);
      }
      if (row % 10 == 0) DrawNumber(&picture, strip * kStripWidth + 2, r * kBlockSize + 5, row, 1);
    }
  }
  return WritePng(path, picture.rgb.data(), picture.width, picture.height);
}

// Every block by what it is to the rider: what may be ridden over on the
// left (a green band above it), what ends the ride on the right (a red band),
// so that one look tells whether the pictures say the same as the roles.
bool WriteRideOverAndCrashSheet(const std::string& path, const RoadPalette& palette,
                                const BlockSheet& sheet) {
  constexpr int kScale = 3, kLabel = 14, kGap = 4, kAcross = 10, kBand = 10;
  constexpr int kCellWidth = kBlockSize * kScale + kGap;
  constexpr int kCellHeight = kBlockSize * kScale + kLabel;
  constexpr int kPanelWidth = kAcross * kCellWidth + kGap;
  static const uint8_t kRideOver[3] = {90, 190, 100}, kCrash[3] = {220, 60, 50};
  std::vector<int> panels[2];
  for (int block = 0; block < kBlockCount; ++block) {
    panels[sheet.role[block] == BlockRole::Solid].push_back(block);
  }
  size_t rows = (std::max(panels[0].size(), panels[1].size()) + kAcross - 1) / kAcross;
  Picture picture(2 * kPanelWidth + kGap, kBand + kGap + static_cast<int>(rows) * kCellHeight, 40);
  for (int panel = 0; panel < 2; ++panel) {
    int left = panel * (kPanelWidth + kGap);
    for (int y = 0; y < kBand; ++y) {
      for (int x = kGap; x < kPanelWidth; ++x) picture.Set(left + x, y, panel ? kCrash : kRideOver);
    }
    for (size_t i = 0; i < panels[panel].size(); ++i) {
      int x = left + kGap + static_cast<int>(i % kAcross) * kCellWidth;
      int y = kBand + kGap + static_cast<int>(i / kAcross) * kCellHeight;
      DrawNumber(&picture, x, y, panels[panel][i], 2);
      DrawBlock(&picture, palette, sheet, panels[panel][i], x, y + kLabel - 2, kScale);
    }
  }
  return WritePng(path, picture.rgb.data(), picture.width, picture.height);
}

bool WritePalettePreview(const std::string& path, const RoadPalette& palette) {
  constexpr int kSwatch = 28;
  static const uint8_t kClassColour[][3] = {{40, 40, 40},   {120, 200, 120}, {230, 60, 50},
                                            {220, 160, 60}, {255, 240, 60},  {255, 240, 60},
                                            {90, 160, 255}};
  Picture picture(16 * kSwatch, 16 * kSwatch, 40);
  for (int colour = 0; colour < 256; ++colour) {
    int x = colour % 16 * kSwatch;
    int y = colour / 16 * kSwatch;
    const uint8_t* band = kClassColour[static_cast<int>(ClassOfColour(colour))];
    for (int py = 0; py < kSwatch - 2; ++py) {
      for (int px = 0; px < kSwatch - 2; ++px) {
        bool classBand = py >= kSwatch - 7;
        picture.Set(x + px, y + py, classBand ? band : palette.rgb[colour]);
      }
    }
    DrawNumber(&picture, x + 1, y + 1, colour, 1);
  }
  return WritePng(path, picture.rgb.data(), picture.width, picture.height);
}

}  // namespace

bool WriteRoadPreviews(const std::string& directory, const RoadPalette& palette,
                       const BlockSheet& sheet, const RoadLevel& level) {
  return WriteBlockSheetPreview(directory + "/road_blocks.png", palette, sheet) &&
         WriteRoadStrips(directory + "/road_level.png", palette, sheet, level) &&
         WriteRideOverAndCrashSheet(directory + "/road_ride_over_and_crash.png", palette, sheet) &&
         WritePalettePreview(directory + "/road_palette.png", palette);
}
