// The road as block codes, read from the level file.
#include "base/level_map.h"

#include "base/file_io.h"
#include "base/staging_buffer.h"

uint8_t LevelMap[kMapCells + kMapSpareCells];
uint16_t levelSetIndex = 0;

void LoadLevel() {
  LoadFile("DATA\\DIE_ZEPO.LEV", kLevelFileSize, StagingBuffer);
  for (uint32_t row = 0; row < kMapRows; ++row) {
    for (uint32_t column = 0; column < kMapColumns; ++column) {
      uint32_t cell = row * kMapColumns + column;
      LevelMap[cell] = StagingBuffer[kLevelHeaderSize + cell];
    }
  }
}
