// The block picture, 320 x 200 pixels in the staging buffer, cut into the 224
// blocks of the store in video memory: every line of a block becomes four
// consecutive offsets, pixel 4k + p of the line in plane p of offset k.
#include "display/block_store.h"

#include "base/staging_buffer.h"
#include "display/vga_ports.h"
#include "display/video_memory.h"

namespace {

constexpr int kSheetBlocksAcross = 20;
constexpr int kPlanes = 4;

void CopyBlock(int block, int sheetX, int sheetY) {
  uint16_t destination = static_cast<uint16_t>(kBlockStoreOffset + kBlockBytes * block);
  for (int y = 0; y < kBlockSize; ++y) {
    const uint8_t* line = StagingBuffer + (sheetY + y) * kScreenWidth + sheetX;
    for (int k = 0; k < kBlockSize / kPlanes; ++k) {
      for (int plane = 0; plane < kPlanes; ++plane) {
        WriteMapMask(static_cast<uint8_t>(1 << plane));
        pc::WriteVideo(static_cast<uint16_t>(destination + 4 * y + k), line[4 * k + plane]);
      }
    }
  }
}

}  // namespace

void CopyBlocksToVideo() {
  const int sheetRows = (kBlockCount + kSheetBlocksAcross - 1) / kSheetBlocksAcross;
  for (int row = 0; row < sheetRows; ++row) {
    for (int column = 0; column < kSheetBlocksAcross; ++column) {
      int block = row * kSheetBlocksAcross + column;
      if (block >= kBlockCount) break;
      CopyBlock(block, kBlockSize * column, kBlockSize * row);
    }
  }
  WriteMapMask(kAllPlanes);
}
