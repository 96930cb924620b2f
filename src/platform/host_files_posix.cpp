// The host file system on POSIX systems: file descriptors, errno mapped to
// the failures DOS distinguishes, interrupted calls repeated. Files are
// opened with O_NOFOLLOW (a link fails instead of being followed) and
// O_NONBLOCK (a pipe or a device fails at once instead of waiting), and what
// was opened is checked to be a regular file before it is used.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/host_files.h"

namespace pc::machine {
namespace {

HostFailure FailureFor(int hostError) {
  switch (hostError) {
    case ENOENT:
      return HostFailure::kNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return HostFailure::kPathNotFound;
    case EROFS:
      return HostFailure::kWriteProtected;
    case EACCES:
      return HostFailure::kNoPermission;
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
      return HostFailure::kAccessDenied;
    case EIO:
      return HostFailure::kDeviceFault;
    case EMFILE:
    case ENFILE:
      return HostFailure::kTooManyOpen;
    case EXDEV:
      return HostFailure::kNotSameDevice;
    case ELOOP:
    case ENXIO:
    case ENODEV:
      return HostFailure::kNotAFile;
    default:
      return HostFailure::kOther;
  }
}

// Runs a call that returns a value >= 0, or -1 with errno set.
template <typename Call>
HostResult Run(Call call) {
  for (;;) {
    errno = 0;
    const int64_t result = call();
    if (result >= 0) return HostResult{result, HostFailure::kNone};
    if (errno != EINTR) return HostResult{0, FailureFor(errno)};
  }
}

int Descriptor(HostFileHandle file) { return static_cast<int>(file); }

constexpr int kNeverFollowOrWait = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The descriptor of a plain file, or the failure; anything else is closed again.
HostResult PlainFile(HostResult opened) {
  if (!opened.ok()) return opened;
  struct stat info;
  if (::fstat(static_cast<int>(opened.value), &info) == 0 && S_ISREG(info.st_mode)) return opened;
  ::close(static_cast<int>(opened.value));
  return HostResult{0, HostFailure::kNotAFile};
}

}  // namespace

HostResult HostOpenFile(const std::string& path, HostAccess access) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  return PlainFile(Run(
      [&] { return ::open(path.c_str(), kFlags[static_cast<int>(access)] | kNeverFollowOrWait); }));
}

HostResult HostCreateFile(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return HostResult{0, HostFailure::kAccessDenied};
    const HostResult removed = Run([&] { return ::unlink(path.c_str()); });
    if (!removed.ok() && removed.failure != HostFailure::kNotFound) return removed;
  }
  return PlainFile(Run(
      [&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kNeverFollowOrWait, 0644); }));
}

HostResult HostReadFile(HostFileHandle file, uint8_t* bytes, uint32_t count) {
  return Run([&] { return static_cast<int64_t>(::read(Descriptor(file), bytes, count)); });
}

HostResult HostWriteFile(HostFileHandle file, const uint8_t* bytes, uint32_t count) {
  return Run([&]() -> int64_t {
    const ssize_t result = ::write(Descriptor(file), bytes, count);
    const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
    return result < 0 && full ? 0 : result;
  });
}

HostResult HostSyncFile(HostFileHandle file) {
  return Run([&] { return ::fsync(Descriptor(file)); });
}

void HostCloseFile(HostFileHandle file) { ::close(Descriptor(file)); }

HostResult HostDeleteFile(const std::string& path) {
  return Run([&] { return ::unlink(path.c_str()); });
}

HostResult HostRenameFile(const std::string& from, const std::string& to) {
  return Run([&] { return std::rename(from.c_str(), to.c_str()); });
}

HostEntry HostEntryAt(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return HostEntry::kMissing;
  if (S_ISDIR(info.st_mode)) return HostEntry::kDirectory;
  return S_ISREG(info.st_mode) ? HostEntry::kFile : HostEntry::kOther;
}

// The owner's write permission is the attribute: a file made read-only
// (chmod a-w) is one for everybody, the superuser included.
bool HostFileReadOnly(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

bool HostDirectoryNames(const std::string& directory, std::vector<std::string>& names) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return true;
}

}  // namespace pc::machine
