/*
 * Runs the emulated DOS file calls on real files in the test's own folder and checks both the
 * returned value and what is left on the host. Results of 0 or more are handles or byte counts,
 * and negative ones are DOS error codes. Host files are prepared and read back without going
 * through the calls under test. The critical-error tests need a folder that refuses writes, so
 * they run in a child process and report back through its error output.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <ostream>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "dos_file_fixture.h"
#include "pc_fixture.h"
#include "support/full_disk.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;

using DosFileTest = PcTest;

TEST_F(DosFileTest, OpeningAMissingFileFails) {
  // The folder exists but the file does not, which is a different error from a missing folder on
  // the way.
  EXPECT_EQ(pc::DosOpen("DIE_ZEPO.HI", 0), kFileNotFound);
  EXPECT_EQ(pc::DosOpen("DATA\\BLOCKS.PIC", 0), kPathNotFound);  // no DATA folder at all
}

TEST_F(DosFileTest, AShortFileFillsOnlyItsLength) {
  WriteHostFile(dir / "DIE_ZEPO.HI", "0123456789");
  int handle = pc::DosOpen("DIE_ZEPO.HI", 0);
  // Handles 0 to 4 are the standard devices DOS opens itself, so the first free one is 5.
  ASSERT_GE(handle, 5);
  char buffer[184];
  // The filler shows that the read stops after ten bytes: the eleventh is still '#'. Reading again
  // at the end of the file gives 0, not an error.
  std::fill(std::begin(buffer), std::end(buffer), '#');
  EXPECT_EQ(pc::DosRead(handle, buffer, sizeof buffer), 10);
  EXPECT_EQ(std::string(buffer, 11), "0123456789#");
  EXPECT_EQ(pc::DosRead(handle, buffer, sizeof buffer), 0);
  EXPECT_EQ(pc::DosClose(handle), 0);
}

TEST_F(DosFileTest, CreateTruncatesAnExistingFile) {
  // The old content is far longer than the new, so any of it left behind would show after "abc".
  WriteHostFile(dir / "DIE_ZEPO.HI", std::string(500, 'x'));
  int handle = pc::DosCreate("DIE_ZEPO.HI", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(pc::DosWrite(handle, "abc", 3), 3);
  EXPECT_EQ(pc::DosClose(handle), 0);
  EXPECT_EQ(ReadHostFile(dir / "DIE_ZEPO.HI"), "abc");
}

TEST_F(DosFileTest, NamesMatchInAnyLetterCaseAndNewFilesKeepTheirSpelling) {
  WriteHostFile(dir / "data" / "Blocks.Pal", "pal");
  int handle = pc::DosOpen("DATA\\BLOCKS.PAL", 0);
  ASSERT_GE(handle, 5);
  char buffer[8] = {};
  EXPECT_EQ(pc::DosRead(handle, buffer, 8), 3);
  pc::DosClose(handle);
  // If the create failed, its negative result would go to DosClose, and the check for the file
  // below would catch it.
  pc::DosClose(pc::DosCreate("data\\New.Tmp", 0));
  EXPECT_TRUE(fs::exists(dir / "data" / "New.Tmp"));
}

TEST_F(DosFileTest, DataIsFoundInTheMountedDataDirectory) {
  fs::path mounted = dir / "prefix";
  WriteHostFile(mounted / "DATA" / "DIE_ZEPO.LEV", "level");
  // Both copies are five bytes long, so only the content tells which one was opened.
  WriteHostFile(dir / "DATA" / "DIE_ZEPO.LEV", "wrong");
  WriteHostFile(dir / "DIE_ZEPO.HI", "scores");
  pc::PowerOn(pc::Config{dir.string(), mounted.string(), {}}, host);
  // The zero fill ends the string after the five bytes read.
  char buffer[16] = {};
  int handle = pc::DosOpen("Data\\die_zepo.lev", 0);
  ASSERT_GE(handle, 5);
  EXPECT_EQ(pc::DosRead(handle, buffer, 16), 5);
  EXPECT_EQ(std::string(buffer), "level");
  pc::DosClose(handle);
  EXPECT_GE(pc::DosOpen("DIE_ZEPO.HI", 0), 5);  // the rest stays in the current directory
}

class RefusedPathTest : public PcTest, public ::testing::WithParamInterface<const char*> {};

// The game directory lies one level below the test's own folder, where the
// file to be reached from inside waits; each test has its own, so tests that
// run side by side do not share it.
TEST_P(RefusedPathTest, PathsThatCouldLeaveTheGameDirectoryAreRefused) {
  const fs::path game = dir / "game";
  fs::create_directories(game / "DATA");
  // The bait lies outside the game directory. A call that followed the path out would truncate,
  // open, delete or replace it, and the last check would notice the changes.
  WriteHostFile(dir / "ESCAPE.TXT", "outside");
  pc::PowerOn(pc::Config{game.string(), "", {}}, host);
  const char* path = GetParam();
  EXPECT_EQ(pc::DosCreate(path, 0), kPathNotFound) << path;
  EXPECT_EQ(pc::DosOpen(path, 2), kPathNotFound) << path;
  EXPECT_EQ(pc::DosDelete(path), kPathNotFound) << path;
  // DATA exists, so the refusal must come from the target name and not from a missing source.
  EXPECT_EQ(pc::DosRename("DATA", path), kPathNotFound) << path;
  EXPECT_EQ(ReadHostFile(dir / "ESCAPE.TXT"), "outside");
}

// The table covers parent steps with either slash, drive letters, a leading backslash, a leading
// dot, doubled and trailing separators and control characters. Some of these could not leave the
// directory, but they are refused all the same.
INSTANTIATE_TEST_SUITE_P(Paths, RefusedPathTest,
                         ::testing::Values("..\\ESCAPE.TXT", "DATA\\..\\..\\ESCAPE.TXT",
                                           "C:\\ESCAPE.TXT", "C:ESCAPE.TXT", "\\ESCAPE.TXT",
                                           "DATA/../../ESCAPE.TXT", ".\\ESCAPE.TXT",
                                           "DATA\\\\ESCAPE.TXT", "DATA\\", "", "ESCAPE\x01.TXT",
                                           "ESCAPE.TXT\x7F"));

// The name is found, so the error is access denied and not file not found.
TEST_F(DosFileTest, ADirectoryIsNoFile) {
  fs::create_directories(dir / "DATA");
  EXPECT_EQ(pc::DosOpen("DATA", 0), kAccessDenied);
  EXPECT_EQ(pc::DosCreate("DATA", 0), kAccessDenied);
  EXPECT_EQ(pc::DosDelete("DATA"), kAccessDenied);
}

class BadHandleTest : public PcTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadHandleTest, BadHandlesAreRefused) {
  int handle = GetParam();
  // 0 in the table is only a marker, replaced here by a handle that was valid until it was closed.
  if (handle == 0) {  // a handle that was closed
    WriteHostFile(dir / "A.DAT", "a");
    handle = pc::DosOpen("A.DAT", 0);
    ASSERT_EQ(pc::DosClose(handle), 0);
  }
  char buffer[4] = {};
  EXPECT_EQ(pc::DosRead(handle, buffer, 4), kInvalidHandle);
  EXPECT_EQ(pc::DosWrite(handle, buffer, 4), kInvalidHandle);
  EXPECT_EQ(pc::DosClose(handle), kInvalidHandle);
}

// 7 and 19 lie inside the table of twenty but were never opened; -1, 20 and 255 lie outside it.
INSTANTIATE_TEST_SUITE_P(Handles, BadHandleTest, ::testing::Values(0, -1, 7, 19, 20, 255));

TEST_F(DosFileTest, TwentyHandlesInAll) {
  WriteHostFile(dir / "A.DAT", "a");
  // Five of the twenty are taken by the standard devices, which leaves 15. The bound of 100 ends
  // the loop even if no limit were kept. The error -4 means too many open files.
  int opened = 0;
  while (pc::DosOpen("A.DAT", 0) >= 0 && opened < 100) ++opened;
  EXPECT_EQ(opened, 15);
  EXPECT_EQ(pc::DosOpen("A.DAT", 0), -4);
}

TEST_F(DosFileTest, AccessModesAreKept) {
  WriteHostFile(dir / "A.DAT", "abc");
  char buffer[4] = {};
  int reading = pc::DosOpen("A.DAT", 0);
  EXPECT_EQ(pc::DosWrite(reading, "x", 1), kAccessDenied);
  // Mode 1 opens for writing without truncating, so the file still holds "abc" at the end. Mode 3
  // is no valid access mode and gives -12.
  int writing = pc::DosOpen("A.DAT", 1);
  EXPECT_EQ(pc::DosRead(writing, buffer, 1), kAccessDenied);
  EXPECT_EQ(pc::DosOpen("A.DAT", 3), -12);
  EXPECT_EQ(ReadHostFile(dir / "A.DAT"), "abc");
}

TEST_F(DosFileTest, StandardOutputIsTheConsole) {
  // Handle 1 needs no opening. The count of 7 includes the carriage return and the line feed, and
  // single characters join the same output in order.
  EXPECT_EQ(pc::DosWrite(1, "Hallo\r\n", 7), 7);
  pc::DosPutChar('!');
  EXPECT_EQ(host.console, "Hallo\r\n!");
}

TEST_F(DosFileTest, RenameReplacesTheTargetInOneStep) {
  WriteHostFile(dir / "DIE_ZEPO.HI", "old scores");
  WriteHostFile(dir / "DIE_ZEPO.TMP", "new");
  // The target already exists and is replaced, with no delete beforehand. The source name is gone
  // afterwards, so the same rename then fails.
  EXPECT_EQ(pc::DosRename("die_zepo.tmp", "DIE_ZEPO.HI"), 0);
  EXPECT_EQ(ReadHostFile(dir / "DIE_ZEPO.HI"), "new");
  EXPECT_FALSE(fs::exists(dir / "DIE_ZEPO.TMP"));
  EXPECT_EQ(pc::DosRename("DIE_ZEPO.TMP", "DIE_ZEPO.HI"), kFileNotFound);
}

TEST_F(DosFileTest, DeleteRemovesTheFile) {
  WriteHostFile(dir / "A.DAT", "a");
  // The name is matched in another letter case, as for opening.
  EXPECT_EQ(pc::DosDelete("a.dat"), 0);
  EXPECT_FALSE(fs::exists(dir / "A.DAT"));
  EXPECT_EQ(pc::DosDelete("a.dat"), kFileNotFound);
}

// Globals, because the handler is installed as a plain function and has nowhere else to keep its
// count or find its answer.
int criticalCalls = 0;
uint8_t criticalAnswer = 3;

void CountingCriticalErrorHandler(pc::InterruptFrame& frame) {
  ++criticalCalls;
  frame.al = criticalAnswer;
}

// A full disk is not a critical error: the write just comes up short.
TEST_F(DosFileTest, AFullDiskShortensTheWriteWithoutACriticalError) {
  pc::DosSetVector(0x24, CountingCriticalErrorHandler);
  // The counter is shared within the process, so it is cleared before use.
  criticalCalls = 0;
  int handle = pc::DosCreate("FULL.DAT", 0);
  ASSERT_GE(handle, 5);
  {
    // Room for two bytes: the first write stores "ab" and returns 2, the second returns 0. The
    // scope ends the full disk before the file is closed and read back.
    testing_pc::FullDisk full(2);
    EXPECT_EQ(pc::DosWrite(handle, "abcd", 4), 2);
    EXPECT_EQ(pc::DosWrite(handle, "abcd", 4), 0);
  }
  EXPECT_EQ(criticalCalls, 0);
  pc::DosClose(handle);
  EXPECT_EQ(ReadHostFile(dir / "FULL.DAT"), "ab");
}

struct CriticalCase {
  const char* what;
  int vectorAnswer;  // -1: the power-on handler stays in place
  // Counts calls of the counting handler only, so the power-on handler gives 0.
  int expectedCalls;
};

void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.what; }

class CriticalErrorTest : public PcTest, public ::testing::WithParamInterface<CriticalCase> {};

// A write the disk refuses (a write-protected folder) goes to the
// critical-error handler. Run in a child process that cannot override file
// permissions the way the superuser can.
TEST_P(CriticalErrorTest, RefusedWritesAskTheCriticalErrorHandler) {
  fs::path locked = dir / "LOCKED";
  // The file has to be written before the folder is locked. The outer folder stays open to other
  // users, because the child may run as one.
  WriteHostFile(locked / "OLD.DAT", "old");
  ::chmod(locked.c_str(), 0555);
  ::chmod(dir.c_str(), 0755);
  const CriticalCase& c = GetParam();
  // The superuser ignores folder permissions, so a child started as root first becomes user 65534,
  // or exits with 2 and fails the test. Changes to the globals stay in the child; the parent sees
  // only its exit code and the printed line.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::exit(2);
        testing_pc::TestHost childHost;
        testing_pc::PowerOnTestPc(childHost, dir);
        if (c.vectorAnswer >= 0) {
          // The vector is set after power-on, which puts the default handler in place.
          criticalAnswer = static_cast<uint8_t>(c.vectorAnswer);
          pc::DosSetVector(0x24, CountingCriticalErrorHandler);
        }
        int created = pc::DosCreate("LOCKED\\NEW.DAT", 0);
        int deleted = pc::DosDelete("LOCKED\\OLD.DAT");
        std::fprintf(stderr, "create %d delete %d calls %d\n", created, deleted, criticalCalls);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "create -5 delete -5 calls " + std::to_string(c.expectedCalls) + "\n")
      << c.what;
  // The refused delete must have left the old file whole. The folder is then made writable again
  // so that it can be cleaned up.
  EXPECT_EQ(ReadHostFile(locked / "OLD.DAT"), "old");
  ::chmod(locked.c_str(), 0755);
}

// Create and delete are both refused, so answering 3 gives one call each, 2 in all. Answer 1 asks
// for a retry: each call asks three times before it gives up, 6 in all, and still returns -5.
INSTANTIATE_TEST_SUITE_P(Answers, CriticalErrorTest,
                         ::testing::Values(CriticalCase{"the default handler fails", -1, 0},
                                           CriticalCase{"the game's handler fails", 3, 2},
                                           CriticalCase{"retry three times, then give up", 1,
                                                        2 * 3}));

}  // namespace
}  // namespace platform_test
