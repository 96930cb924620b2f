// Opened with the backup flag, so that a directory opens too and can be told
// apart; then looked at through the open handle, so what is read is what was
// checked. Paths are UTF-8, the program's narrow encoding on Windows.
#include <windows.h>

#include <filesystem>
#include <vector>

#include "host/system/regular_file.h"

namespace {

constexpr DWORD kChunk = 64 * 1024;

std::string TooLarge(uint64_t limit) {
  return "it is larger than " + std::to_string(limit) + " bytes";
}

// The system's reason in the words the POSIX build uses for the same cases.
std::string SystemReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return "Permission denied";
    default:
      return "Windows error " + std::to_string(error);
  }
}

std::string Refusal(HANDLE file, uint64_t limit) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return SystemReason(GetLastError());
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "it is a directory";
  if (GetFileType(file) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    return "it is not a regular file (a pipe, a device or a socket)";
  }
  const uint64_t size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
  return size > limit ? TooLarge(limit) : "";
}

}  // namespace

bool ReadRegularFile(const std::string& path, uint64_t limit, std::string& bytes,
                     std::string& reason) {
  bytes.clear();
  const std::wstring wide = std::filesystem::u8path(path).wstring();
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = SystemReason(GetLastError());
    return false;
  }
  reason = Refusal(file, limit);
  std::vector<char> chunk(kChunk);
  while (reason.empty()) {
    DWORD got = 0;
    if (!ReadFile(file, chunk.data(), kChunk, &got, nullptr)) {
      reason = SystemReason(GetLastError());
      break;
    }
    if (got == 0) break;
    bytes.append(chunk.data(), got);
    if (bytes.size() > limit) reason = TooLarge(limit);
  }
  CloseHandle(file);
  if (!reason.empty()) bytes.clear();
  return reason.empty();
}

std::string WritableFileProblem(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(std::filesystem::u8path(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "";
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "it is a directory";
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    return "it is not a regular file (a pipe, a device or a socket)";
  }
  return "";
}
