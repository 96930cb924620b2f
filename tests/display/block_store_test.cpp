/*
 * Checks how a 320-pixel-wide block picture in StagingBuffer is rearranged into the block store in
 * video memory. Each test starts from memory full of position markers and a painted sheet, and
 * looks at the planes after one CopyBlocksToVideo. The sheet has 20 blocks to a row, and four
 * neighbouring pixels share one offset, one in each plane.
 */
#include "display/block_store.h"
#include "base/staging_buffer.h"

#include <gtest/gtest.h>

#include "display/video_memory.h"
#include "display_fixture.h"

namespace display_test {
namespace {

// A block picture whose every pixel tells where it came from.
uint8_t SheetPixel(int x, int y) { return static_cast<uint8_t>(x * 3 + y * 29 + (x >> 4) * 5); }

class BlockStoreTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    FillWithMarkers();
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) StagingBuffer[y * 320 + x] = SheetPixel(x, y);
    }
    // Only planes 0 and 1 are enabled beforehand, so the copy has to select its planes itself and
    // leave all four enabled afterwards.
    WriteRegister(kSequencer, 0x02, 0x03);
    CopyBlocksToVideo();
  }

  // Pixel (x, y) of block b as the store holds it.
  uint8_t StorePixel(int block, int x, int y) const {
    return At(x % 4, static_cast<uint16_t>(kBlockStoreOffset + 64 * block + 4 * y + x / 4));
  }
};

struct BlockCase {
  int block;
  int sheetX, sheetY;  // the block's top-left pixel on the sheet
};

class BlockPlacementTest : public BlockStoreTest,
                           public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockPlacementTest, EveryPixelOfTheBlockComesFromItsPlaceOnTheSheet) {
  const BlockCase c = GetParam();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(StorePixel(c.block, x, y), SheetPixel(c.sheetX + x, c.sheetY + y))
          << "block " << c.block << " pixel " << x << "," << y;
    }
  }
}

// Block 137 is 6 * 20 + 17, so it starts at x = 17 * 16 = 272, y = 6 * 16 = 96.
INSTANTIATE_TEST_SUITE_P(SheetGrid, BlockPlacementTest,
                         ::testing::Values(BlockCase{0, 0, 0}, BlockCase{1, 16, 0},
                                           BlockCase{19, 304, 0}, BlockCase{20, 0, 16},
                                           BlockCase{137, 272, 96}, BlockCase{219, 304, 160},
                                           BlockCase{223, 48, 176}));

// This is pixel (1, 1) of block 1: 64 bytes for block 0 and 4 for the line above, 68 past the
// store's start.
TEST_F(BlockStoreTest, SheetPixel17_1IsInPlane1AtOffset51236) {
  EXPECT_EQ(At(1, 51236), SheetPixel(17, 1));
}

TEST_F(BlockStoreTest, TheBytesAfterTheStoreAndTheRingAreLeftAlone) {
  for (uint32_t offset = 65504; offset < 65536; ++offset) {
    for (int plane = 0; plane < 4; ++plane) {
      ASSERT_EQ(At(plane, static_cast<uint16_t>(offset)), Marker(plane, offset)) << offset;
    }
  }
  for (uint32_t offset = 0; offset < kBlockStoreOffset; offset += 97) {
    ASSERT_EQ(At(2, static_cast<uint16_t>(offset)), Marker(2, offset)) << offset;
  }
}

TEST_F(BlockStoreTest, LeavesAllFourPlanesEnabled) {
  EXPECT_EQ(ReadRegister(kSequencer, 0x02), 0x0F);
}

}  // namespace
}  // namespace display_test
