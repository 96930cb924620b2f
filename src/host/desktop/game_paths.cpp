#include "host/desktop/game_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_directory(folder / "DATA", ignored);
}

std::string FindDataFolder(const fs::path& programFolder) {
  // Beside the program first: a folder two levels up may hold a "data" of
  // its own, which a system without letter case takes for DATA.
  const fs::path candidates[] = {
      programFolder,
      programFolder / ".." / "..",
      programFolder / ".." / "share" / "die-zepo",
  };
  for (const fs::path& candidate : candidates) {
    if (!HoldsData(candidate)) continue;
    fs::path folder = candidate.lexically_normal();
    return (folder.has_filename() ? folder : folder.parent_path()).string();
  }
  return "";
}

std::string HighscoreFolder(const GamePathsInput& input) {
  if (!input.appData.empty() && fs::path(input.appData).is_absolute()) {
    return (fs::path(input.appData) / "die-zepo").string();
  }
  if (!input.xdgDataHome.empty() && fs::path(input.xdgDataHome).is_absolute()) {
    return (fs::path(input.xdgDataHome) / "die-zepo").string();
  }
  if (input.home.empty()) return "";
  return (fs::path(input.home) / ".local" / "share" / "die-zepo").string();
}

}  // namespace

GamePaths ResolveGamePaths(const GamePathsInput& input) {
  GamePaths paths;
  std::error_code failure;
  if (!input.gameDirectory.empty()) {
    if (!fs::is_directory(input.gameDirectory, failure)) {
      paths.error = "--dir " + input.gameDirectory + " is not a directory";
      return paths;
    }
    paths.currentDirectory = input.gameDirectory;
    paths.dataDirectory = input.gameDirectory;
    if (!HoldsData(input.gameDirectory)) {
      paths.warning = "no DATA folder in " + input.gameDirectory;
    }
    return paths;
  }
  paths.currentDirectory = HighscoreFolder(input);
  if (paths.currentDirectory.empty()) {
    paths.error = "neither XDG_DATA_HOME nor HOME is set: nowhere to keep the highscores";
    return paths;
  }
  fs::create_directories(paths.currentDirectory, failure);
  if (failure) {
    paths.error = "cannot create " + paths.currentDirectory + ": " + failure.message();
    return paths;
  }
  paths.dataDirectory = FindDataFolder(input.programFolder);
  if (paths.dataDirectory.empty()) {
    paths.warning = "the game's DATA folder is missing beside " + input.programFolder;
    paths.dataDirectory = input.programFolder;
  }
  return paths;
}
