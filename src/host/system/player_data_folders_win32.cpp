// Folders leave here as UTF-8, the program's narrow encoding on Windows (its
// manifest sets the process's code page so).
// windows.h first: the shell's header builds on it.
#include <windows.h>

#include <shlobj.h>

#include <filesystem>
#include <string>

#include "host/system/player_data_folders.h"

namespace {

// %APPDATA%, else the roaming application data folder the shell names.
std::string ApplicationData() {
  static wchar_t value[32768];
  const DWORD capacity = sizeof value / sizeof value[0];
  const DWORD length = GetEnvironmentVariableW(L"APPDATA", value, capacity);
  if (length > 0 && length < capacity) return std::filesystem::path(value).u8string();
  wchar_t* known = nullptr;
  std::string folder;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) {
    folder = std::filesystem::path(known).u8string();
  }
  CoTaskMemFree(known);
  return folder;
}

}  // namespace

PlayerDataFolders FindPlayerDataFolders() {
  PlayerDataFolders folders;
  folders.appData = ApplicationData();
  return folders;
}
