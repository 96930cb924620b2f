// zepo_icons DATA_DIR OUT_DIR SIZE...: the game's icon, the carrier on his
// bicycle seen from above on a piece of the road, riding toward a
// subscriber's arrow, drawn from the block picture and the compiled rider, and
// written as OUT_DIR/NxN/apps/die-zepo.png.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/level_map.h"
#include "display/playfield_data.h"
#include "display/video_memory.h"
#include "host/image/png_writer.h"
#include "ride/collision_scan.h"
#include "ride/motion.h"
#include "sprites/compiled_images.h"
#include "sprites/sprite_info.h"

namespace {

constexpr int kBase = 64;  // the icon as drawn, pixel for pixel
constexpr int kSheetWidth = kScreenWidth;
constexpr int kBlock = kBlockSize;
constexpr int kBlocksPerLine = kScreenWidth / kBlockSize;
constexpr int kPlainRoad = kBlockDeliveredArrow;    // a delivered arrow is plain asphalt
constexpr int kArrowRightBlock = kBlockArrowRight;  // a subscriber to the right
// The rider upright (no lean), in the first pedal phase, as the ride picks him.
constexpr int kUprightFrame = LeanFrameOf(0);

struct Rgb {
  uint8_t r, g, b;
};

std::vector<uint8_t> ReadFile(const std::filesystem::path& path, size_t size) {
  std::vector<uint8_t> bytes(size, 0);
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (!in) {
    std::fprintf(stderr, "zepo_icons: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return bytes;
}

struct Art {
  std::vector<uint8_t> blocks;
  std::vector<uint8_t> info;
  Rgb palette[256];
};

Art LoadArt(const std::filesystem::path& data) {
  Art art;
  art.blocks = ReadFile(data / "BLOCKS.PIC", kBlockPictureSize);
  art.info = ReadFile(data / "DIE_ZEPO.INF", kSpriteInfoFileSize);
  std::vector<uint8_t> colours = ReadFile(data / "OBJECTSB.PAL", kObjectPaletteSize);
  std::vector<uint8_t> road = ReadFile(data / "BLOCKS.PAL", kBlockPaletteSize);
  colours.insert(colours.end(), road.begin(), road.end());
  for (int c = 0; c < 256; ++c) {
    art.palette[c] = {colours[3 * c], colours[3 * c + 1], colours[3 * c + 2]};
  }
  return art;
}

// Pixels of the icon as palette indices.
using Canvas = std::vector<uint8_t>;

void DrawRoad(const Art& art, Canvas& canvas) {
  const int blockX = kBlock * (kPlainRoad % kBlocksPerLine);
  const int blockY = kBlock * (kPlainRoad / kBlocksPerLine);
  for (int y = 0; y < kBase; ++y) {
    for (int x = 0; x < kBase; ++x) {
      canvas[y * kBase + x] = art.blocks[(blockY + y % kBlock) * kSheetWidth + blockX + x % kBlock];
    }
  }
}

// Only the arrow of an arrow block, over what the canvas holds.
void DrawArrow(const Art& art, int left, int top, Canvas& canvas) {
  const int blockX = kBlock * (kArrowRightBlock % kBlocksPerLine);
  const int blockY = kBlock * (kArrowRightBlock / kBlocksPerLine);
  for (int y = 0; y < kBlock; ++y) {
    for (int x = 0; x < kBlock; ++x) {
      const uint8_t colour = art.blocks[(blockY + y) * kSheetWidth + blockX + x];
      if (ColourClasses[colour] == kArrowRight) canvas[(top + y) * kBase + left + x] = colour;
    }
  }
}

// A compiled image centred on (cx, cy) by its frame, as the ride centres it.
void DrawCentred(const Art& art, int sprite, int cx, int cy, Canvas& canvas) {
  const uint8_t* record = &art.info[8 * sprite];
  const int frameWidth = record[2] + record[4] + record[6];
  const int frameHeight = record[3] + record[5] + record[7];
  const int left = cx - frameWidth / 2;
  const int top = cy - frameHeight / 2;
  const CompiledImage& image = kCompiledImages[sprite];
  for (uint32_t i = 0; i < image.pixelCount; ++i) {
    const CompiledPixel& p = kCompiledPixels[image.firstPixel + i];
    const int x = left + p.dx;
    const int y = top + p.dy;
    if (x >= 0 && x < kBase && y >= 0 && y < kBase) canvas[y * kBase + x] = p.colour;
  }
}

// Nearest neighbour up, an average of whole source pixels down.
std::vector<uint8_t> Scale(const Art& art, const Canvas& canvas, int size) {
  std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int x0 = x * kBase / size, x1 = std::max(x0 + 1, (x + 1) * kBase / size);
      const int y0 = y * kBase / size, y1 = std::max(y0 + 1, (y + 1) * kBase / size);
      int r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const Rgb& c = art.palette[canvas[sy * kBase + sx]];
          r += c.r;
          g += c.g;
          b += c.b;
          ++n;
        }
      }
      uint8_t* out = &rgb[(static_cast<size_t>(y) * size + x) * 3];
      out[0] = static_cast<uint8_t>(r / n);
      out[1] = static_cast<uint8_t>(g / n);
      out[2] = static_cast<uint8_t>(b / n);
    }
  }
  return rgb;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: zepo_icons DATA_DIR OUT_DIR SIZE...\n");
    return 2;
  }
  const Art art = LoadArt(argv[1]);
  Canvas canvas(kBase * kBase, 0);
  DrawRoad(art, canvas);
  DrawArrow(art, 2, 4, canvas);
  DrawCentred(art, LayerAImages[kUprightFrame], 38, 34, canvas);
  DrawCentred(art, LayerBImages[kUprightFrame], 38, 34, canvas);
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "zepo_icons: no icon of size %s\n", argv[i]);
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / name / "apps";
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> rgb = Scale(art, canvas, size);
    if (!WritePng((folder / "die-zepo.png").string(), rgb.data(), size, size)) {
      std::fprintf(stderr, "zepo_icons: cannot write %s\n", (folder / "die-zepo.png").c_str());
      return 1;
    }
  }
  return 0;
}
