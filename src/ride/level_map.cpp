// The road as block codes, read from the level file.
#include "ride/level_map.h"

#include "flow/file_io.h"
#include "flow/start_up.h"

uint8_t LevelMap[kMapCells + kMapSpareCells];

void LoadLevel() {
  LoadFile("DATA\\DIE_ZEPO.LEV", kLevelFileSize, StagingBuffer);
  for (uint32_t row = 0; row < kMapRows; ++row) {
    for (uint32_t column = 0; column < kMapColumns; ++column) {
      uint32_t cell = row * kMapColumns + column;
      LevelMap[cell] = StagingBuffer[kLevelHeaderSize + cell];
    }
  }
}
