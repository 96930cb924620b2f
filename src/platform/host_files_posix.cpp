// The host file system on POSIX systems: file descriptors, errno mapped to
// the failures DOS distinguishes, interrupted calls repeated.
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

}  // namespace

HostResult HostOpenFile(const std::string& path, HostAccess access) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  return Run([&] { return ::open(path.c_str(), kFlags[static_cast<int>(access)] | O_CLOEXEC); });
}

HostResult HostCreateFile(const std::string& path) {
  return Run([&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); });
}

HostResult HostReadFile(HostFileHandle file, uint8_t* bytes, uint32_t count) {
  return Run([&] { return static_cast<int64_t>(::read(Descriptor(file), bytes, count)); });
}

HostResult HostWriteFile(HostFileHandle file, const uint8_t* bytes, uint32_t count) {
  return Run([&]() -> int64_t {
    const ssize_t result = ::write(Descriptor(file), bytes, count);
    return result < 0 && errno == ENOSPC ? 0 : result;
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
  if (::stat(path.c_str(), &info) != 0) return HostEntry::kMissing;
  return S_ISDIR(info.st_mode) ? HostEntry::kDirectory : HostEntry::kFile;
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
