/*
 * Checks the hash over the game's data files and the program's version string. The hash tests
 * start from a fresh folder with two small files; the hash must repeat for equal data, change with
 * each edit of a table and come back once the edit is undone.
 */
#include "host/core/game_build.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The members are public because the lambdas of the change table reach them through a plain
// DataHash reference, which protected access would refuse.
class DataHash : public ::testing::Test {
 public:
  void SetUp() override {
    // The test's name in the path keeps tests that run at the same time apart.
    dir = fs::temp_directory_path() /
          ("zepo-build-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / "DATA");
    Write("BLOCKS.PIC", "blocks");
    Write("DIE_ZEPO.LEV", "level");
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // anything hashes it.
    std::ofstream(dir / "DATA" / name, std::ios::binary) << bytes;
  }

  fs::path dir;
};

TEST_F(DataHash, ChangesWithAnyByteNameOrFileOfTheData) {
  const std::string original = HashDataFiles(dir.string());
  ASSERT_EQ(original.size(), 16u);
  EXPECT_EQ(HashDataFiles(dir.string()), original) << "the same data, the same hash";
  struct Change {
    const char* what;
    void (*apply)(DataHash&);
    void (*undo)(DataHash&);
  };
  // Moving the l leaves the joined bytes at blockslevel, so the hash must also depend on where a
  // file ends. The extra file is empty and adds no content at all.
  const Change changes[] = {
      {"one byte", [](DataHash& t) { t.Write("DIE_ZEPO.LEV", "levem"); },
       [](DataHash& t) { t.Write("DIE_ZEPO.LEV", "level"); }},
      {"a byte moved between files",
       [](DataHash& t) {
         t.Write("BLOCKS.PIC", "blocksl");
         t.Write("DIE_ZEPO.LEV", "evel");
       },
       [](DataHash& t) {
         t.Write("BLOCKS.PIC", "blocks");
         t.Write("DIE_ZEPO.LEV", "level");
       }},
      {"a file more", [](DataHash& t) { t.Write("EXTRA.PAL", ""); },
       [](DataHash& t) { fs::remove(t.dir / "DATA" / "EXTRA.PAL"); }},
  };
  for (const Change& change : changes) {
    change.apply(*this);
    EXPECT_NE(HashDataFiles(dir.string()), original) << change.what;
    change.undo(*this);
    EXPECT_EQ(HashDataFiles(dir.string()), original) << change.what;
  }
}

TEST_F(DataHash, IsEmptyWithoutData) {
  fs::remove_all(dir / "DATA");
  EXPECT_EQ(HashDataFiles(dir.string()), "");
}

TEST(ProgramVersion, IsTheProjectsVersion) { EXPECT_EQ(ProgramVersion(), ZEPO_PROJECT_VERSION); }

}  // namespace
