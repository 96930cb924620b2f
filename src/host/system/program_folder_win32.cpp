/*
 * Asks Windows for the executable's path and returns its folder as UTF-8.
 */
#include <windows.h>

#include <filesystem>
#include <string>

#include "host/system/program_folder.h"

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::filesystem::current_path().u8string();
    // A length equal to the buffer's size means the path was cut short, so 260 characters grow to
    // 520.
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path().u8string();
    }
    path.resize(path.size() * 2);
  }
}
