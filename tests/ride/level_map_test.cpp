/*
 * Writes level files into a scratch DATA directory, calls LoadLevel and compares LevelMap with the
 * bytes written. The file's cells follow its header and go into the map in the same order, by way
 * of StagingBuffer, which is why a missing file leaves the buffer's old contents in the map.
 */
#include "base/level_map.h"
#include "base/staging_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ride_fixture.h"
#include "support/test_pc.h"

namespace {

namespace fs = std::filesystem;

class LevelMapTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    dir_ = testing_pc::ScratchDirectory("level");
    fs::create_directories(dir_ / "DATA");
    testing_pc::PowerOnTestPc(host_, dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void PutLevel(const std::vector<uint8_t>& bytes) {
    // Binary mode keeps bytes that look like line ends unchanged. The stream closes when the
    // function returns, so the file is complete before LoadLevel opens it.
    std::ofstream out(dir_ / "DATA" / "DIE_ZEPO.LEV", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  testing_pc::TestHost host_;
  fs::path dir_;
};

// A file whose header differs from every map byte, each cell holding its
// own row and column.
std::vector<uint8_t> NumberedLevel() {
  std::vector<uint8_t> file(kLevelFileSize, 0xEE);
  for (uint32_t cell = 0; cell < kMapCells; ++cell) {
    file[kLevelHeaderSize + cell] =
        static_cast<uint8_t>((cell / kMapColumns) * 3 + cell % kMapColumns);
  }
  // The two end cells get values of their own, so a copy that starts or stops one byte off shows
  // at once. The reload test also relies on 42 and 43 being the arrows to the right and to the
  // left.
  file[kLevelHeaderSize] = 42;
  file[kLevelFileSize - 1] = 43;
  return file;
}

TEST_F(LevelMapTest, FileRowsBecomeMapRowsWithoutTheHeader) {
  const std::vector<uint8_t> file = NumberedLevel();
  PutLevel(file);
  LoadLevel();
  EXPECT_EQ(LevelMap[0], 42) << "offset 17 is column 0 of row 0, the far end";
  EXPECT_EQ(LevelMap[kMapCells - 1], 43) << "the last byte is column 19 of row 1175";
  for (uint32_t cell = 0; cell < kMapCells; ++cell) {
    ASSERT_EQ(LevelMap[cell], file[kLevelHeaderSize + cell]) << "cell " << cell;
  }
  for (uint32_t spare = 0; spare < kMapSpareCells; ++spare) {
    EXPECT_EQ(LevelMap[kMapCells + spare], 0) << "row 1176 and the first of row 1177";
  }
}

// Deliveries overwrite cells of the map in memory but not the file, so a second load must restore
// both arrows.
TEST_F(LevelMapTest, ReloadingBringsDeliveredArrowsBack) {
  PutLevel(NumberedLevel());
  LoadLevel();
  LevelMap[0] = kBlockDeliveredArrow;
  LevelMap[kMapCells - 1] = kBlockDeliveredArrow;
  LoadLevel();
  EXPECT_EQ(LevelMap[0], kBlockArrowRight);
  EXPECT_EQ(LevelMap[kMapCells - 1], kBlockArrowLeft);
}

TEST_F(LevelMapTest, WithoutTheFileTheMapTakesWhatTheStagingBufferHolds) {
  for (uint32_t i = 0; i < kStagingBufferSize; ++i) StagingBuffer[i] = static_cast<uint8_t>(i * 5);
  LoadLevel();
  // Map cell 0 comes from buffer offset 17, just behind the header, so it holds 17 * 5 = 85.
  EXPECT_EQ(LevelMap[0], static_cast<uint8_t>(17 * 5));
  EXPECT_EQ(LevelMap[kMapCells - 1], static_cast<uint8_t>((kLevelFileSize - 1) * 5));
}

}  // namespace
