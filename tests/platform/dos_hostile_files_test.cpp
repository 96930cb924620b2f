// What a hostile game directory holds in place of the game's files: links
// out of it, pipes, devices, files that cannot be read. DOS opens none of
// them, waits for none, writes through none, and never replaces a file it
// could not read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos_file_fixture.h"
#include "pc_fixture.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;

// The game directory is dir/game; dir/OUTSIDE.TXT is the file outside it
// that a hostile entry points at.
class HostileFileTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    game = dir / "game";
    fs::create_directories(game);
    WriteHostFile(outside(), "outside");
    pc::PowerOn(pc::Config{game.string(), "", {}}, host);
  }
  fs::path outside() const { return dir / "OUTSIDE.TXT"; }
  fs::path game;
};

struct HostileEntry {
  const char* what;
  void (*make)(const fs::path& entry, const fs::path& outside);
};

void PrintTo(const HostileEntry& entry, std::ostream* os) { *os << entry.what; }

const HostileEntry kNoFiles[] = {
    {"link to a file outside",
     [](const fs::path& e, const fs::path& o) { fs::create_symlink(o, e); }},
    {"link to a device",
     [](const fs::path& e, const fs::path&) { fs::create_symlink("/dev/zero", e); }},
    {"link to nothing",
     [](const fs::path& e, const fs::path& o) {
       fs::create_symlink(o.parent_path() / "NEW.TXT", e);
     }},
    {"pipe", [](const fs::path& e, const fs::path&) { ASSERT_EQ(::mkfifo(e.c_str(), 0644), 0); }},
};

class NoFileTest : public HostileFileTest, public ::testing::WithParamInterface<HostileEntry> {};

// Opening is refused at once (a pipe without a writer would block a plain
// open forever), as a file that is not there.
TEST_P(NoFileTest, IsNeitherOpenedNorWaitedFor) {
  GetParam().make(game / "DIE_ZEPO.HI", outside());
  for (uint8_t access : std::initializer_list<uint8_t>{0, 1, 2}) {
    EXPECT_EQ(pc::DosOpen("DIE_ZEPO.HI", access), kFileNotFound) << int{access};
  }
  EXPECT_EQ(ReadHostFile(outside()), "outside");
}

// Creating a file of its name replaces the entry itself: the bytes land in
// the game directory, nothing outside changes or appears.
TEST_P(NoFileTest, IsReplacedByTheCreatedFileNeverWrittenThrough) {
  GetParam().make(game / "DIE_ZEPO.$$$", outside());
  const int handle = pc::DosCreate("DIE_ZEPO.$$$", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(pc::DosWrite(handle, "table", 5), 5);
  EXPECT_EQ(pc::DosClose(handle), 0);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / "DIE_ZEPO.$$$")));
  EXPECT_EQ(ReadHostFile(game / "DIE_ZEPO.$$$"), "table");
  EXPECT_EQ(ReadHostFile(outside()), "outside");
  EXPECT_FALSE(fs::exists(dir / "NEW.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Entries, NoFileTest, ::testing::ValuesIn(kNoFiles));

// A file with a second name outside the game directory is no longer the
// same file once created anew.
TEST_F(HostileFileTest, CreateNeverWritesIntoAFileWithAnotherName) {
  fs::create_hard_link(outside(), game / "DIE_ZEPO.$$$");
  const int handle = pc::DosCreate("DIE_ZEPO.$$$", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(pc::DosWrite(handle, "table", 5), 5);
  pc::DosClose(handle);
  EXPECT_EQ(ReadHostFile(game / "DIE_ZEPO.$$$"), "table");
  EXPECT_EQ(ReadHostFile(outside()), "outside");
}

TEST_F(HostileFileTest, ALinkedDirectoryIsNotEntered) {
  fs::create_directory_symlink(dir, game / "DATA");
  EXPECT_EQ(pc::DosOpen("DATA\\OUTSIDE.TXT", 0), kPathNotFound);
  EXPECT_EQ(pc::DosCreate("DATA\\OUTSIDE.TXT", 0), kPathNotFound);
  EXPECT_EQ(pc::DosDelete("DATA\\OUTSIDE.TXT"), kPathNotFound);
  EXPECT_EQ(ReadHostFile(outside()), "outside");
}

TEST_F(HostileFileTest, ALinkThatWasNeverReadIsReplacedByARename) {
  fs::create_symlink(outside(), game / "DIE_ZEPO.HI");
  WriteHostFile(game / "DIE_ZEPO.$$$", "table");
  EXPECT_EQ(pc::DosRename("DIE_ZEPO.$$$", "DIE_ZEPO.HI"), 0);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(game / "DIE_ZEPO.HI")));
  EXPECT_EQ(ReadHostFile(game / "DIE_ZEPO.HI"), "table");
  EXPECT_EQ(ReadHostFile(outside()), "outside");
}

// The save of a table read at start-up, as the game makes it: a temporary
// file, renamed over the table. Returns the DOS results of the attempt to
// replace the table by rename, by create and by delete.
std::string ReplaceTheTable() {
  const int handle = pc::DosCreate("DIE_ZEPO.$$$", 0);
  if (handle < 0) return "create of the temporary file failed";
  pc::DosWrite(handle, "new table", 9);
  pc::DosClose(handle);
  const int renamed = pc::DosRename("DIE_ZEPO.$$$", "DIE_ZEPO.HI");
  pc::DosDelete("DIE_ZEPO.$$$");
  return "rename " + std::to_string(renamed) + " create " +
         std::to_string(pc::DosCreate("DIE_ZEPO.HI", 0)) + " delete " +
         std::to_string(pc::DosDelete("DIE_ZEPO.HI"));
}

const std::string kRefusedThrice = "rename -5 create -5 delete -5";

struct UnreadableTable {
  const char* what;
  void (*make)(const fs::path& table, const fs::path& outside);
  const char* reason;
};

void PrintTo(const UnreadableTable& c, std::ostream* os) { *os << c.what; }

class UnreadableTableTest : public HostileFileTest,
                            public ::testing::WithParamInterface<UnreadableTable> {};

TEST_P(UnreadableTableTest, IsNeverReplacedAndTheHostHearsWhyOnce) {
  const fs::path table = game / "DIE_ZEPO.HI";
  GetParam().make(table, outside());
  const auto before = fs::symlink_status(table).type();
  EXPECT_LT(pc::DosOpen("DIE_ZEPO.HI", 0), 0);

  EXPECT_EQ(ReplaceTheTable(), kRefusedThrice);
  EXPECT_EQ(ReplaceTheTable(), kRefusedThrice);

  EXPECT_EQ(host.keptFiles, std::vector<std::string>{table.string() + ": " + GetParam().reason});
  EXPECT_EQ(fs::symlink_status(table).type(), before);
  EXPECT_FALSE(fs::exists(fs::symlink_status(game / "DIE_ZEPO.$$$")));
  EXPECT_EQ(ReadHostFile(outside()), "outside");
}

INSTANTIATE_TEST_SUITE_P(
    Tables, UnreadableTableTest,
    ::testing::Values(
        UnreadableTable{
            "pipe", [](const fs::path& table, const fs::path&) { ::mkfifo(table.c_str(), 0644); },
            "it is not a regular file"},
        UnreadableTable{
            "link to a file outside",
            [](const fs::path& table, const fs::path& o) { fs::create_symlink(o, table); },
            "it is not a regular file"},
        UnreadableTable{"directory",
                        [](const fs::path& table, const fs::path&) { fs::create_directory(table); },
                        "it is a directory"}));

// The superuser reads any file, so this runs as nobody in a child process.
TEST_F(HostileFileTest, ATableWithoutReadPermissionIsNeverReplaced) {
  const fs::path table = game / "DIE_ZEPO.HI";
  WriteHostFile(table, "old table");
  ::chmod(table.c_str(), 0200);
  ::chmod(game.c_str(), 0777);
  ::chmod(dir.c_str(), 0755);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::exit(2);
        testing_pc::TestHost childHost;
        testing_pc::PowerOnTestPc(childHost, game);
        const int opened = pc::DosOpen("DIE_ZEPO.HI", 0);
        const std::string replaced = ReplaceTheTable();
        std::fprintf(stderr, "open %d %s, told: %s\n", opened, replaced.c_str(),
                     childHost.keptFiles.size() == 1 ? childHost.keptFiles[0].c_str() : "not once");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "open -5 " + kRefusedThrice + ", told: " + table.string() +
          ": it cannot be read \\(no permission\\)\n");
  ::chmod(table.c_str(), 0644);
  EXPECT_EQ(ReadHostFile(table), "old table");
}

// A read-only table is read as any other, and stays as it is for as long
// as it is read-only.
TEST_F(HostileFileTest, AReadOnlyTableIsReadButNotReplaced) {
  const fs::path table = game / "DIE_ZEPO.HI";
  WriteHostFile(table, "old table");
  ::chmod(table.c_str(), 0444);
  const int handle = pc::DosOpen("DIE_ZEPO.HI", 0);
  ASSERT_GE(handle, 5);
  char buffer[16] = {};
  EXPECT_EQ(pc::DosRead(handle, buffer, sizeof buffer), 9);
  pc::DosClose(handle);

  EXPECT_EQ(ReplaceTheTable(), kRefusedThrice);
  EXPECT_EQ(ReplaceTheTable(), kRefusedThrice);
  EXPECT_EQ(host.keptFiles, std::vector<std::string>{table.string() + ": it is read-only"});
  EXPECT_EQ(ReadHostFile(table), "old table");

  ::chmod(table.c_str(), 0644);
  EXPECT_EQ(ReplaceTheTable(), "rename 0 create 5 delete 0");
}

// What stored tables rely on: a missing, short or damaged table that could
// be read is replaced by the next save as before.
TEST_F(HostileFileTest, AMissingOrShortTableIsReplaced) {
  for (const char* stored : {"", "short", "\xFF\xFE damaged"}) {
    const fs::path table = game / "DIE_ZEPO.HI";
    fs::remove(table);
    if (*stored != '\0') WriteHostFile(table, stored);
    const int handle = pc::DosOpen("DIE_ZEPO.HI", 0);
    if (handle >= 0) pc::DosClose(handle);
    const int temporary = pc::DosCreate("DIE_ZEPO.$$$", 0);
    pc::DosWrite(temporary, "new table", 9);
    pc::DosClose(temporary);
    EXPECT_EQ(pc::DosRename("DIE_ZEPO.$$$", "DIE_ZEPO.HI"), 0) << stored;
    EXPECT_EQ(ReadHostFile(table), "new table") << stored;
  }
  EXPECT_TRUE(host.keptFiles.empty());
}

}  // namespace
}  // namespace platform_test
