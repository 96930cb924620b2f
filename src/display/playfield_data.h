// The road's blocks and palettes and the level, read from the data files:
// at start-up, and again after any screen that overwrote them.
#pragma once

#include <cstdint>

// The sizes of the data files, in bytes.
constexpr uint32_t kBlockPictureSize = 64000;  // BLOCKS.PIC: 320 x 200, a byte a pixel
constexpr uint32_t kBlockPaletteSize = 624;    // BLOCKS.PAL: colours 48..255, 3 bytes each
constexpr uint32_t kObjectPaletteSize = 144;   // OBJECTSB.PAL: colours 0..47

void LoadPlayfieldData();
