// Paths leave here as UTF-8, the encoding the rest of the program and the
// PC's file layer use for host paths on Windows.
#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <string>

#include "host/desktop_folders.h"

namespace {

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path().u8string();
}

// %APPDATA%, else the roaming application data folder the shell names.
std::string ApplicationData() {
  wchar_t value[32768];
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", value, sizeof value / sizeof value[0]);
  if (length > 0 && length < sizeof value / sizeof value[0]) return std::filesystem::path(value).u8string();
  wchar_t* known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = std::filesystem::path(known).u8string();
  CoTaskMemFree(known);
  return folder;
}

}  // namespace

GamePathsInput DesktopFolders() {
  GamePathsInput folders;
  folders.programFolder = ProgramFolder();
  folders.appData = ApplicationData();
  return folders;
}
