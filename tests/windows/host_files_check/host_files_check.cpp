// host_files_check (under Wine): the Windows file layer of the PC's DOS does
// plain file work like the POSIX one, and refuses what Windows would turn
// into something else: device names (CON, NUL, COM1, "nul.txt" ...), names
// Windows shortens (a trailing dot or blank), streams, wildcards, the device
// namespaces. Nothing refused may leave a trace in the directory.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host_files.h"

namespace fs = std::filesystem;
using namespace pc::machine;

namespace {

// Check is the only place that changes these counters, and main turns a nonzero failed into exit
// code 1.
int passed = 0;
int failed = 0;

// A failing check is printed and counted but doesn't stop the run, so later checks still execute
// and one run shows every failure it reaches.
void Check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED  files: %s\n", what.c_str());
  }
}

std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  HostDirectoryNames(directory, names);
  return names;
}

// The write counts only if all bytes went out and the sync succeeded; a short write is a failure
// too. The file is closed before the results are judged, so a failed write leaves no open handle
// to disturb the rename or delete that follows.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  const HostResult created = HostCreateFile(path);
  if (!created.ok()) return false;
  const HostResult written =
      HostWriteFile(created.value, reinterpret_cast<const uint8_t*>(bytes.data()),
                    static_cast<uint32_t>(bytes.size()));
  const bool synced = HostSyncFile(created.value).ok();
  HostCloseFile(created.value);
  return written.ok() && written.value == static_cast<int64_t>(bytes.size()) && synced;
}

// One read of at most 256 bytes is enough for the short texts used here. A failure comes back as a
// text in angle brackets, which equals none of the contents the checks expect.
std::string ReadWhole(const std::string& path) {
  const HostResult opened = HostOpenFile(path, HostAccess::kRead);
  if (!opened.ok()) return "<cannot open>";
  uint8_t buffer[256];
  const HostResult read = HostReadFile(opened.value, buffer, sizeof buffer);
  HostCloseFile(opened.value);
  return read.ok() ? std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(read.value))
                   : "<cannot read>";
}

// The checks build on each other: the table written first is replaced by the rename, emptied, made
// read-only and finally deleted. The directory has to be empty again at the end, because
// DevicesAndAliasesAreRefused finishes by checking that it is.
void PlainFilesWork(const std::string& dir) {
  const std::string table = dir + "/DIE_ZEPO.HI";
  const std::string fresh = dir + "/DIE_ZEPO.NEW";
  Check(WriteWhole(table, "old table"), "a new file is created and written");
  Check(ReadWhole(table) == "old table", "what was written reads back");
  Check(HostEntryAt(table) == HostEntry::kFile && HostEntryAt(dir) == HostEntry::kDirectory,
        "files and directories are told apart");
  Check(WriteWhole(fresh, "new table"), "a second file is written");
  Check(HostRenameFile(fresh, table).ok(), "a rename replaces the existing table in one step");
  Check(ReadWhole(table) == "new table" && HostEntryAt(fresh) == HostEntry::kMissing,
        "after the rename only the new table is there");
  Check(HostOpenFile(dir + "/ABSENT.DAT", HostAccess::kRead).failure == HostFailure::kNotFound,
        "a missing file is not found");
  Check(
      HostOpenFile(dir + "/NOWHERE/X.DAT", HostAccess::kRead).failure == HostFailure::kPathNotFound,
      "a missing directory is a path not found");
  Check(HostOpenFile(dir, HostAccess::kRead).failure != HostFailure::kNone,
        "a directory does not open as a file");
  Check(HostCreateFile(dir).failure == HostFailure::kAccessDenied,
        "a directory's name is refused for a new file (not a failing disk)");
  // The new content is shorter than the old on purpose: if the old bytes stayed, "x" over "new
  // table" would read back as "xew table".
  Check(WriteWhole(table, "x") && ReadWhole(table) == "x",
        "creating an existing file makes it new and empty before the write");
  const std::wstring wideTable = fs::u8path(table).wstring();
  Check(!HostFileReadOnly(table), "a plain file is not read-only");
  SetFileAttributesW(wideTable.c_str(), FILE_ATTRIBUTE_READONLY);
  Check(HostFileReadOnly(table), "the read-only attribute makes it read-only for DOS");
  // The attribute is taken off again before the delete, since Windows normally refuses to delete a
  // read-only file.
  SetFileAttributesW(wideTable.c_str(), FILE_ATTRIBUTE_NORMAL);
  Check(HostDeleteFile(table).ok() && HostEntryAt(table) == HostEntry::kMissing,
        "a file is deleted");
}

void DevicesAndAliasesAreRefused(const std::string& dir) {
  // Besides the bare names, the list covers other letter case, extensions, blanks before the
  // extension and superscript digits, which Windows also takes as port numbers. The last entry
  // starts with a UTF-8 continuation byte, so it isn't valid UTF-8.
  const char* const names[] = {
      "CON",
      "con",
      "CON.HI",
      "Con.txt",
      "NUL",
      "nul.hi",
      "AUX",
      "PRN",
      "COM1",
      "com9.dat",
      "COM0",
      "LPT1",
      "LPT3.TXT",
      "CON .HI",
      "NUL  .X",
      "CONIN$",
      "CONOUT$",
      "CLOCK$",
      "COM\xC2\xB9",
      "LPT\xC2\xB3.TXT",
      "DIE_ZEPO.HI.",
      "DIE_ZEPO.HI ",
      "DIE_ZEPO.HI:STREAM",
      "A*B",
      "A?B",
      "A<B",
      "A>B",
      "A|B",
      "A\"B",
      "TAB\tNAME",
      "\x81\x94",
  };
  for (const char* name : names) {
    const std::string path = dir + "/" + name;
    // Creating comes first, so a file that slipped through would be seen by the checks after it.
    // Only creation must fail with kNotAFile; for opening and deleting any failure will do.
    Check(HostCreateFile(path).failure == HostFailure::kNotAFile,
          std::string("creating \"") + name + "\" is refused");
    Check(!HostOpenFile(path, HostAccess::kRead).ok(),
          std::string("opening \"") + name + "\" fails");
    Check(HostEntryAt(path) == HostEntry::kMissing,
          std::string("\"") + name + "\" is never an entry");
    Check(!HostDeleteFile(path).ok(), std::string("deleting \"") + name + "\" fails");
  }
  Check(HostCreateFile(dir + "/NUL/X.HI").failure == HostFailure::kNotAFile,
        "a device name as a directory is refused");
  for (const char* path : {"\\\\.\\NUL", "\\\\?\\C:\\X.HI", "//./CON", "\\\\.\\PhysicalDrive0"}) {
    Check(HostOpenFile(path, HostAccess::kRead).failure == HostFailure::kNotAFile &&
              HostCreateFile(path).failure == HostFailure::kNotAFile,
          std::string("the device namespace ") + path + " is refused");
  }
  // The listing also catches an entry stored under another spelling, such as "DIE_ZEPO.HI" made
  // from "DIE_ZEPO.HI.", which the checks by name could miss.
  Check(Names(dir).empty(), "nothing refused left an entry in the directory");
}

}  // namespace

int main() {
  const fs::path folder = fs::temp_directory_path() / "die-zepo-files-check";
  std::error_code ignored;
  // Files left by an interrupted run would spoil the check for an empty directory, so the folder
  // is cleared first. The error_code form doesn't throw.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const std::string dir = folder.u8string();
  PlainFilesWork(dir);
  DevicesAndAliasesAreRefused(dir);
  fs::remove_all(folder, ignored);
  std::printf("files: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
