// Whole-file loading and saving through the PC's DOS.
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "support/file_bytes.h"
#include "support/full_disk.h"
#include "support/test_pc.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// One scratch directory is both the emulated PC's disk and a plain directory on the host. PutFile
// and FileBytes reach it directly, past the emulated DOS, so a mistake shared by LoadFile and
// SaveFile cannot cancel itself out.
class FileIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_pc::ScratchDirectory("files");
    testing_pc::PowerOnTestPc(host_, dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name. The name follows the host's rules, so a subdirectory takes a
  // forward slash here, where LoadFile and SaveFile are given a backslash.
  void PutFile(const std::string& name, const Bytes& bytes) {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  Bytes FileBytes(const std::string& name) { return testing_files::ReadFileBytes(dir_ / name); }

  testing_pc::TestHost host_;
  fs::path dir_;
};

// Without the i >> 8 term the bytes would repeat every 256. With it, seed 9 gives 9 at byte 0 and
// 10 at byte 256, so a piece read from the wrong place shows up.
Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return bytes;
}

TEST_F(FileIoTest, ShortFileFillsOnlyTheStartOfTheBuffer) {
  const Bytes file = Pattern(10, 1);
  PutFile("DIE_ZEPO.HI", file);
  // The 0xEE filling occurs nowhere in the ten file bytes (1, 8, up to 64), so a write past the
  // tenth byte is seen.
  Bytes buffer(184, 0xEE);

  EXPECT_EQ(LoadFile("DIE_ZEPO.HI", 184, buffer.data()), 10u);

  EXPECT_TRUE(std::equal(file.begin(), file.end(), buffer.begin()));
  for (size_t i = 10; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xEE) << "byte " << i;
}

TEST_F(FileIoTest, FileThatCannotBeOpenedReturnsZeroAndChangesNothing) {
  fs::create_directory(dir_ / "DATA");
  // In order: a missing file, a directory, a missing file in a directory that exists, and a file
  // in a missing directory.
  for (const char* name : {"DIE_ZEPO.HI", "DATA", "DATA\\BLOCKS.PIC", "NOWHERE\\DIE_ZEPO.HI"}) {
    SCOPED_TRACE(name);
    Bytes buffer(184, 0x5A);
    EXPECT_EQ(LoadFile(name, 184, buffer.data()), 0u);
    EXPECT_EQ(buffer, Bytes(184, 0x5A));
  }
}

TEST_F(FileIoTest, LongerFileIsReadOnlyUpToTheCount) {
  PutFile("BLOCKS.PAL", Pattern(700, 3));
  // One byte more than the count, as a guard behind the 624 that may be written.
  Bytes buffer(625, 0xEE);
  EXPECT_EQ(LoadFile("BLOCKS.PAL", 624, buffer.data()), 624u);
  const Bytes file = Pattern(700, 3);
  EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 624, file.begin()));
  EXPECT_EQ(buffer[624], 0xEE);
}

// A file beyond one piece of 65,520 bytes arrives whole: the second piece
// continues exactly where the first one ended.
TEST_F(FileIoTest, FilesPastOnePieceAreReadAndWrittenWhole) {
  // Exactly one piece, one piece and a single byte, and three pieces (2 * 65,520 + 8,960).
  for (uint32_t size : {65520u, 65521u, 140000u}) {
    SCOPED_TRACE(size);
    const Bytes data = Pattern(size, 9);
    ASSERT_EQ(SaveFile("BIG.DAT", size, data.data()), size);
    EXPECT_EQ(FileBytes("BIG.DAT"), data);
    Bytes buffer(size, 0);
    EXPECT_EQ(LoadFile("BIG.DAT", size, buffer.data()), size);
    EXPECT_EQ(buffer, data);
  }
}

TEST_F(FileIoTest, SavingOverALongerFileLeavesExactlyTheCount) {
  // The old file is 316 bytes longer than the new one; comparing whole vectors also compares
  // sizes, so a leftover tail fails.
  PutFile("DIE_ZEPO.HI", Pattern(500, 2));
  const Bytes table = Pattern(184, 77);

  EXPECT_EQ(SaveFile("DIE_ZEPO.HI", 184, table.data()), 184u);

  EXPECT_EQ(FileBytes("DIE_ZEPO.HI"), table);
  EXPECT_FALSE(fs::exists(dir_ / "DIE_ZEPO.$$$"));
}

TEST_F(FileIoTest, SaveInADirectoryUsesATemporaryBesideTheTarget) {
  fs::create_directory(dir_ / "SAVES");
  const Bytes table = Pattern(184, 5);
  EXPECT_EQ(SaveFile("SAVES\\DIE_ZEPO.HI", 184, table.data()), 184u);
  EXPECT_EQ(FileBytes("SAVES/DIE_ZEPO.HI"), table);
  // The target is the one entry allowed in SAVES; a forgotten temporary would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "SAVES"), fs::directory_iterator()), 1);
}

// A save that cannot finish keeps the file that was there and leaves no
// temporary file behind.
struct FailedSave {
  const char* what;
  // Runs after the old file is in place and before the save. A plain function pointer, so the
  // lambdas in the table cannot capture anything.
  void (*breakIt)(const fs::path& dir);
  bool diskFull;  // the disk runs full in the middle of the write
};

const FailedSave kFailedSaves[] = {
    // The temporary file cannot be created.
    {"temporary name taken by a directory",
     [](const fs::path& dir) { fs::create_directory(dir / "DIE_ZEPO.$$$"); }, false},
    {"disk full", [](const fs::path&) {}, true},
};

// Must stay below the 184 bytes of the table, or the save would succeed.
constexpr uint64_t kBytesThatFit = 100;

TEST_F(FileIoTest, FailedSaveKeepsTheOldFile) {
  for (const FailedSave& failure : kFailedSaves) {
    SCOPED_TRACE(failure.what);
    const Bytes old = Pattern(184, 40);
    PutFile("DIE_ZEPO.HI", old);
    failure.breakIt(dir_);
    const Bytes table = Pattern(184, 41);
    // Holds the full disk only around the save: set up after the old file is written, and ended
    // before that file is read back.
    std::optional<testing_pc::FullDisk> full;
    if (failure.diskFull) full.emplace(kBytesThatFit);

    EXPECT_EQ(SaveFile("DIE_ZEPO.HI", 184, table.data()), 0u);

    full.reset();
    EXPECT_EQ(FileBytes("DIE_ZEPO.HI"), old);
    // Clears the directory of the first case away, which would otherwise make the disk-full case
    // fail for the wrong reason.
    fs::remove_all(dir_ / "DIE_ZEPO.$$$");
  }
}

TEST_F(FileIoTest, FailedSaveRemovesItsTemporaryFile) {
  // The disk runs full while the temporary file is written; after the failed
  // write the name is given back and no table is made.
  const Bytes table = Pattern(184, 41);
  {
    testing_pc::FullDisk full(kBytesThatFit);
    EXPECT_EQ(SaveFile("DIE_ZEPO.HI", 184, table.data()), 0u);
  }
  // symlink_status looks at the entry itself, so even a link pointing nowhere would count as left
  // behind.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "DIE_ZEPO.$$$")));
  EXPECT_FALSE(fs::exists(dir_ / "DIE_ZEPO.HI"));
}

TEST_F(FileIoTest, TargetThatCannotBeReplacedGivesZero) {
  // A directory holds the target's name, so no file can take its place.
  fs::create_directory(dir_ / "DIE_ZEPO.HI");
  const Bytes table = Pattern(184, 41);
  EXPECT_EQ(SaveFile("DIE_ZEPO.HI", 184, table.data()), 0u);
  EXPECT_TRUE(fs::is_directory(dir_ / "DIE_ZEPO.HI"));
  EXPECT_FALSE(fs::exists(dir_ / "DIE_ZEPO.$$$"));
}

TEST_F(FileIoTest, NameTooLongForATemporaryNameIsNotSaved) {
  const std::string name(200, 'A');
  const Bytes data = Pattern(16, 8);
  EXPECT_EQ(SaveFile(name.c_str(), 16, data.data()), 0u);
  // Neither the target nor a shortened temporary name may appear.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

// With no extension to replace, the temporary's .$$$ is added to the name.
TEST_F(FileIoTest, NamesWithoutExtensionGetOne) {
  const Bytes data = Pattern(16, 8);
  EXPECT_EQ(SaveFile("SCORES", 16, data.data()), 16u);
  EXPECT_EQ(FileBytes("SCORES"), data);
  EXPECT_FALSE(fs::exists(dir_ / "SCORES.$$$"));
}

}  // namespace
