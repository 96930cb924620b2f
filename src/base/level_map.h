// The road: 20 block codes a row, 1,176 rows, row 0 the far end.
#pragma once

#include <cstdint>

constexpr uint16_t kMapColumns = 20;
constexpr uint16_t kMapRows = 1176;
constexpr uint32_t kMapCells = 23520;
constexpr uint32_t kLevelFileSize = 23537;
constexpr uint32_t kLevelHeaderSize = 17;
// The spare tail past the last row that the renderer reads at the start
// position: row 1176 and the first entry of row 1177, always 0.
constexpr uint32_t kMapSpareCells = 21;

constexpr uint8_t kBlockDeliveredArrow = 20;
constexpr uint8_t kBlockArrowRight = 42;
constexpr uint8_t kBlockArrowLeft = 43;
constexpr uint8_t kBlockMarkerLeft = 162;
constexpr uint8_t kBlockMarkerRight = 222;

extern uint8_t LevelMap[kMapCells + kMapSpareCells];
extern uint16_t levelSetIndex;  // only level set 0 exists

void LoadLevel();
