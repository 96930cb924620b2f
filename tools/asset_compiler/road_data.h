// What the road half of the asset compiler reads from assets/ and writes to
// DATA\: the palette colours 48..255, the 224 blocks and the level.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/level_map.h"
#include "display/video_memory.h"
#include "source_text.h"

constexpr int kFirstRoadColour = 48;
constexpr int kRoadColourCount = 208;
constexpr int kSheetWidth = 320;
constexpr int kSheetHeight = 200;
constexpr int kFirstFrontColour = 224;  // drawn in front of the rider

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
  ArrowRight,  // plain road with an arrow in colour 210
  ArrowLeft,   // plain road with an arrow in colour 211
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
