// A road for the renderer tests: 224 blocks of seeded random pixels and a
// seeded random map (the spare tail too, so that reading it shows), with the
// straight rendering of that world to compare the pages against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "base/level_map.h"
#include "base/staging_buffer.h"
#include "display/block_store.h"
#include "display/video_memory.h"

namespace display_test {

constexpr uint32_t kDrawnBytes = 81;  // 80 shown and the right margin
constexpr uint32_t kViewLines = 204;
constexpr uint32_t kWorldLines = 18820;  // the map, its spare row and a bit

class FixtureRoad {
 public:
  explicit FixtureRoad(uint32_t seed) {
    std::mt19937 random(seed);
    for (auto& block : blocks_) {
      for (auto& line : block) {
        for (uint8_t& pixel : line) pixel = static_cast<uint8_t>(random());
      }
    }
    for (uint8_t& code : map_) code = static_cast<uint8_t>(random() % kBlockCount);
  }

  void SetCode(uint32_t index, uint8_t code) {
    map_[index] = code;
    for (auto& plane : planes_) plane.clear();
  }

  // The block picture through the staging buffer into the store, the map
  // into the LevelMap, as loading the playfield does.
  void Load() const {
    for (int b = 0; b < kBlockCount; ++b) {
      for (int y = 0; y < 16; ++y) {
        std::memcpy(StagingBuffer + (16 * (b / 20) + y) * 320 + 16 * (b % 20), blocks_[b][y], 16);
      }
    }
    CopyBlocksToVideo();
    std::memcpy(LevelMap, map_, sizeof map_);
  }

  uint8_t BlockPixel(int block, int x, int y) const { return blocks_[block][y][x]; }

  // World pixel (x, w); x 320 to 323 are the first pixels of the next map
  // row's column 0, as every 81st byte of drawing has them. A code past the
  // store shows block 0.
  uint8_t WorldPixel(uint32_t w, uint32_t x) const {
    uint8_t code = map_[w / 16 * 20 + x / 16];
    if (code >= kBlockCount) code = 0;
    return blocks_[code][w % 16][x % 16];
  }

  // The world as the four planes of a page hold it: plane p, line w, byte j.
  const std::vector<uint8_t>& Planes(int plane) {
    if (planes_[0].empty()) {
      for (int p = 0; p < 4; ++p) {
        planes_[p].resize(kWorldLines * kDrawnBytes);
        for (uint32_t w = 0; w < kWorldLines; ++w) {
          for (uint32_t j = 0; j < kDrawnBytes; ++j) {
            planes_[p][w * kDrawnBytes + j] = WorldPixel(w, 4 * j + p);
          }
        }
      }
    }
    return planes_[plane];
  }

 private:
  uint8_t blocks_[kBlockCount][16][16];
  uint8_t map_[kMapCells + kMapSpareCells];
  std::vector<uint8_t> planes_[4];
};

}  // namespace display_test
