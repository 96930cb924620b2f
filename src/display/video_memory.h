// The map of video memory in the game's unchained mode: four planes behind one
// 16-bit offset, lines of 82 offsets, three pages in a ring and the block store.
#pragma once

#include <cstdint>

constexpr uint16_t kLineBytes = 82;           // offsets per line of video memory
constexpr uint16_t kPageRingSize = 51168;     // R: 624 lines, three page regions
constexpr uint16_t kPageRegionBytes = 17056;  // 208 lines
constexpr uint16_t kBlockStoreOffset = 51168;
constexpr uint16_t kBlockBytes = 64;
constexpr uint16_t kBlockCount = 224;
constexpr int16_t kBlockSize = 16;  // pixels across and down
constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
