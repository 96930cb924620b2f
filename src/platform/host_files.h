// The host's file system as the PC's DOS needs it: whole paths in, results
// and DOS-relevant failures out. One implementation per operating system
// (host_files_posix.cpp, ...); DOS itself knows no host call.
//
// DOS knows only plain files and directories. Whatever else a host's
// directory can hold (a symbolic link, a pipe, a device, a socket) is never
// opened or followed: opening one fails at once, without waiting, and
// creating a file of its name replaces the entry itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::machine {

// How a host operation failed, in the terms DOS reports and the
// critical-error handler decides on.
enum class HostFailure {
  kNone,
  kNotFound,
  kPathNotFound,
  kAccessDenied,    // refused: a directory, an existing name, an operation not allowed
  kNoPermission,    // the file's permissions forbid it
  kWriteProtected,  // the medium or the file is read-only
  kDeviceFault,     // the disk failed
  kTooManyOpen,
  kNotSameDevice,
  kNotAFile,  // a link, a pipe, a device: nothing DOS could open
  kOther,
};

using HostFileHandle = intptr_t;

// A count of bytes, or a new handle, or 0; failure says why when it is not kNone.
struct HostResult {
  int64_t value = 0;
  HostFailure failure = HostFailure::kNone;
  bool ok() const { return failure == HostFailure::kNone; }
};

enum class HostAccess { kRead, kWrite, kReadWrite };

// Opens a plain file; anything else fails with kNotAFile.
HostResult HostOpenFile(const std::string& path, HostAccess access);
// Makes a new, empty file of that name. An entry already there that is no
// directory is removed first, so nothing is ever written through it: not
// into a link's target, nor into a file that has other names as well.
HostResult HostCreateFile(const std::string& path);
HostResult HostReadFile(HostFileHandle file, uint8_t* bytes, uint32_t count);
// A full disk (or quota, or file size limit) is not a failure: the write
// reports the bytes that fitted.
HostResult HostWriteFile(HostFileHandle file, const uint8_t* bytes, uint32_t count);
// Puts what was written on the disk before the handle closes.
HostResult HostSyncFile(HostFileHandle file);
void HostCloseFile(HostFileHandle file);
HostResult HostDeleteFile(const std::string& path);
// Replaces an existing target in one step. Links are moved or replaced
// themselves, never followed.
HostResult HostRenameFile(const std::string& from, const std::string& to);

// What a name in a directory stands for, itself (a link is kOther, whatever
// it points to).
enum class HostEntry { kMissing, kFile, kDirectory, kOther };
HostEntry HostEntryAt(const std::string& path);
// The file may not be written by this program (the DOS read-only attribute).
bool HostFileReadOnly(const std::string& path);
// The names in a directory ("." and ".." left out); false when it cannot be read.
bool HostDirectoryNames(const std::string& directory, std::vector<std::string>& names);

}  // namespace pc::machine
