// The host file system on Windows: paths in UTF-8 turned into UTF-16 for the
// wide calls, Windows errors mapped to the failures DOS distinguishes.
// Windows reads some names as devices wherever they stand (CON, NUL, COM1,
// "nul.txt" ...), and quietly drops a trailing dot or blank from a name, so
// two different DOS names could reach one host file. Such paths are refused
// before any call, and only plain files on a disk are opened: no device, no
// pipe, no reparse point (a link or a junction to somewhere else), which
// DOS sees as entries it cannot open.
#include <windows.h>

#include <cwctype>

#include "platform/host_files.h"

namespace pc::machine {
namespace {

HostFailure FailureFor(DWORD hostError) {
  switch (hostError) {
    case ERROR_FILE_NOT_FOUND:
      return HostFailure::kNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      return HostFailure::kPathNotFound;
    case ERROR_WRITE_PROTECT:
      return HostFailure::kWriteProtected;
    case ERROR_ACCESS_DENIED:
      return HostFailure::kNoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
      return HostFailure::kAccessDenied;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
      return HostFailure::kDeviceFault;
    case ERROR_TOO_MANY_OPEN_FILES:
      return HostFailure::kTooManyOpen;
    case ERROR_NOT_SAME_DEVICE:
      return HostFailure::kNotSameDevice;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_BAD_DEVICE:
      return HostFailure::kNotAFile;
    default:
      return HostFailure::kOther;
  }
}

HostResult LastFailure() { return HostResult{0, FailureFor(GetLastError())}; }
constexpr HostResult kNotAFile{0, HostFailure::kNotAFile};
constexpr HostResult kRefused{0, HostFailure::kAccessDenied};
constexpr HostResult kDone{0, HostFailure::kNone};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kAttributesMissing = INVALID_FILE_ATTRIBUTES;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The device names of Windows, matched before any extension.
bool IsDeviceName(std::wstring stem) {
  for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
  static const wchar_t* const kDevices[] = {L"CON",    L"PRN",     L"AUX",   L"NUL",
                                            L"CONIN$", L"CONOUT$", L"CLOCK$"};
  for (const wchar_t* device : kDevices) {
    if (stem == device) return true;
  }
  if (stem.size() != 4 || (stem.compare(0, 3, L"COM") != 0 && stem.compare(0, 3, L"LPT") != 0)) {
    return false;
  }
  const wchar_t digit = stem[3];
  return (digit >= L'0' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' ||
         digit == L'\u00B3';
}

bool AllowedComponent(const std::wstring& component, bool first) {
  if (component == L"." || component == L"..") return true;
  for (wchar_t c : component) {
    if (c < 0x20 || wcschr(L"<>\"|?*", c) != nullptr) return false;
    if (c == L':' && !(first && component.size() == 2 && component[1] == L':')) return false;
  }
  if (!component.empty() && (component.back() == L'.' || component.back() == L' ')) return false;
  std::wstring stem = component.substr(0, component.find(L'.'));
  while (!stem.empty() && stem.back() == L' ') stem.pop_back();
  return !IsDeviceName(stem);
}

// The path as Windows takes it, or false when it must not reach Windows: not
// UTF-8, a device namespace (\\?\, \\.\), a device name, a stream (name:s).
bool WidePath(const std::string& path, std::wstring& wide) {
  if (path.empty()) return false;
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(),
                                         static_cast<int>(path.size()), nullptr, 0);
  if (length <= 0) return false;
  wide.assign(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                      wide.data(), length);
  if (wide.size() >= 4 && IsSeparator(wide[0]) && IsSeparator(wide[1]) &&
      (wide[2] == L'?' || wide[2] == L'.') && IsSeparator(wide[3])) {
    return false;
  }
  size_t start = 0;
  bool first = true;
  while (start <= wide.size()) {
    size_t end = start;
    while (end < wide.size() && !IsSeparator(wide[end])) ++end;
    if (!AllowedComponent(wide.substr(start, end - start), first)) return false;
    first = false;
    start = end + 1;
  }
  return true;
}

std::string Utf8(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return "";
  std::string text(static_cast<size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
  return text;
}

HANDLE Handle(HostFileHandle file) { return reinterpret_cast<HANDLE>(file); }

// A handle only to a plain file on a disk, else it is closed and refused.
HostResult PlainFileOnly(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    CloseHandle(handle);
    return kNotAFile;
  }
  return HostResult{reinterpret_cast<intptr_t>(handle), HostFailure::kNone};
}

HostResult Open(const std::wstring& path, DWORD access, DWORD disposition) {
  HANDLE handle = CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastFailure();
  return PlainFileOnly(handle);
}

}  // namespace

HostResult HostOpenFile(const std::string& path, HostAccess access) {
  static constexpr DWORD kAccess[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  std::wstring wide;
  if (!WidePath(path, wide)) return kNotAFile;
  return Open(wide, kAccess[static_cast<int>(access)], OPEN_EXISTING);
}

// An entry already there goes first (a link itself, not what it points to,
// and a file of several names loses only this one); then the file is made new.
HostResult HostCreateFile(const std::string& path) {
  std::wstring wide;
  if (!WidePath(path, wide)) return kNotAFile;
  const DWORD existing = GetFileAttributesW(wide.c_str());
  if (existing != kAttributesMissing) {
    if ((existing & FILE_ATTRIBUTE_DIRECTORY) != 0) return kRefused;
    if (!DeleteFileW(wide.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return LastFailure();
  }
  return Open(wide, GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
}

HostResult HostReadFile(HostFileHandle file, uint8_t* bytes, uint32_t count) {
  DWORD read = 0;
  if (!ReadFile(Handle(file), bytes, count, &read, nullptr)) return LastFailure();
  return HostResult{read, HostFailure::kNone};
}

HostResult HostWriteFile(HostFileHandle file, const uint8_t* bytes, uint32_t count) {
  DWORD written = 0;
  if (!WriteFile(Handle(file), bytes, count, &written, nullptr)) {
    const DWORD error = GetLastError();
    if (error != ERROR_DISK_FULL && error != ERROR_HANDLE_DISK_FULL) {
      return HostResult{0, FailureFor(error)};
    }
  }
  return HostResult{written, HostFailure::kNone};
}

HostResult HostSyncFile(HostFileHandle file) {
  return FlushFileBuffers(Handle(file)) ? kDone : LastFailure();
}

void HostCloseFile(HostFileHandle file) { CloseHandle(Handle(file)); }

HostResult HostDeleteFile(const std::string& path) {
  std::wstring wide;
  if (!WidePath(path, wide)) return kNotAFile;
  return DeleteFileW(wide.c_str()) ? kDone : LastFailure();
}

HostResult HostRenameFile(const std::string& from, const std::string& to) {
  std::wstring wideFrom;
  std::wstring wideTo;
  if (!WidePath(from, wideFrom) || !WidePath(to, wideTo)) return kNotAFile;
  return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? kDone
             : LastFailure();
}

HostEntry HostEntryAt(const std::string& path) {
  std::wstring wide;
  if (!WidePath(path, wide)) return HostEntry::kMissing;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == kAttributesMissing) return HostEntry::kMissing;
  if ((attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0)
    return HostEntry::kOther;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? HostEntry::kDirectory : HostEntry::kFile;
}

bool HostFileReadOnly(const std::string& path) {
  std::wstring wide;
  if (!WidePath(path, wide)) return false;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  return attributes != kAttributesMissing && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool HostDirectoryNames(const std::string& directory, std::vector<std::string>& names) {
  std::wstring wide;
  if (!WidePath(directory, wide)) return false;
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileExW((wide + L"\\*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const std::string name = Utf8(entry.cFileName);
    if (!name.empty() && name != "." && name != "..") names.push_back(name);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return true;
}

}  // namespace pc::machine
