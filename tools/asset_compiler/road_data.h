// What the road half of the asset compiler reads from assets/ and writes to
// DATA\: the palette colours 48..255, the 224 blocks and the level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/level_map.h"
#include "display/video_memory.h"
#include "source_text.h"
#include "sprites/compiled_sprite.h"

constexpr int kFirstRoadColour = 48;
constexpr int kRoadColourCount = 208;
constexpr int kSheetWidth = kScreenWidth;  // the block picture: a screen of blocks
constexpr int kSheetHeight = kScreenHeight;

// What a colour means to the ride, and so where the art may use it.
enum class ColourUse { Object, Surface, Obstacle, Rough, ArrowRight, ArrowLeft, Front };

ColourUse ClassOfColour(int colour);
const char* ColourClassName(ColourUse colourClass);

struct RoadPalette {
  uint8_t rgb[256][3] = {};
  bool defined[256] = {};
  ColourNames names;  // "asphalt.2" and the like
};

// What a block is to the rider, which decides the colours it may use.
enum class BlockRole {
  Ground,      // ridden over: surface colours, and front colours above it
  Rough,       // ground with rough colours that shake the rider
  Solid,       // contains something the rider crashes into
  ArrowRight,  // plain road with an arrow in the right arrow's colour
  ArrowLeft,   // plain road with an arrow in the left arrow's colour
};

bool ParseBlockRole(const std::string& word, BlockRole* role);
bool RoleAllowsColour(BlockRole role, int colour);

struct BlockSheet {
  std::array<std::array<uint8_t, kBlockSize * kBlockSize>, kBlockCount> pixels{};
  std::array<BlockRole, kBlockCount> role{};
  std::array<bool, kBlockCount> defined{};
};

struct RoadLevel {
  std::array<uint8_t, kMapColumns * kMapRows> cells{};
};

// Each returns false after reporting "file:line: message" on standard error.
bool ReadRoadPalette(const std::string& path, RoadPalette* palette);
bool ReadBlockSheet(const std::string& directory, const RoadPalette& palette, BlockSheet* sheet);
bool ReadRoadLevel(const std::string& path, const BlockSheet& sheet, RoadLevel* level);

bool WriteRoadPreviews(const std::string& directory, const RoadPalette& palette,
                       const BlockSheet& sheet, const RoadLevel& level);
