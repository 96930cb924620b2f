/*
 * Turns the command line and environment values into the two folders the game runs with. A given
 * game directory serves as both and is checked for a usable DATA; otherwise the highscore folder
 * is chosen and created first, and then the data folder is searched for around the program. A
 * failure fills error and returns at once, so later fields may still be empty, while a data folder
 * that is not found only fills warning.
 */
#include "host/desktop/game_paths.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& folder) {
  std::error_code ignored;
  // With an error_code the query returns false instead of throwing, so a candidate that cannot be
  // examined is passed over.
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
    // Normalising /b/src/host/../.. leaves "/b/" with an empty filename; parent_path drops that
    // trailing slash and gives "/b".
    return (folder.has_filename() ? folder : folder.parent_path()).string();
  }
  return "";
}

std::string HighscoreFolder(const GamePathsInput& input) {
  // A relative value is passed over like an empty one, since it would depend on the directory the
  // program was started from.
  if (!input.appData.empty() && fs::path(input.appData).is_absolute()) {
    return (fs::path(input.appData) / "die-zepo").string();
  }
  if (!input.xdgDataHome.empty() && fs::path(input.xdgDataHome).is_absolute()) {
    return (fs::path(input.xdgDataHome) / "die-zepo").string();
  }
  if (input.home.empty()) return "";
  return (fs::path(input.home) / ".local" / "share" / "die-zepo").string();
}

// Why the game directory's DATA cannot be the game's data, or "": the PC
// opens no link, so a DATA that is one would fail the game only later.
std::string DataFolderProblem(const fs::path& game) {
  const fs::path data = game / "DATA";
  std::error_code failure;
  // symlink_status looks at the entry itself; a plain status would follow a link and report the
  // folder behind it.
  const fs::file_status status = fs::symlink_status(data, failure);
  if (!fs::exists(status))
    return "no DATA folder in " + game.string() + ": the game has no data there";
  if (fs::is_symlink(status)) {
    return data.string() + " is a link: the game reads its data only from a folder of its own";
  }
  if (!fs::is_directory(status))
    return data.string() + " is not a folder: the game has no data there";
  // Opening the folder is the test for read permission; its entries are not looked at.
  fs::directory_iterator entries(data, failure);
  if (failure) return "cannot read " + data.string() + ": " + failure.message();
  return "";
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
    paths.error = DataFolderProblem(input.gameDirectory);
    return paths;
  }
  paths.currentDirectory = HighscoreFolder(input);
  if (paths.currentDirectory.empty()) {
    paths.error = "neither XDG_DATA_HOME nor HOME is set: nowhere to keep the highscores";
    return paths;
  }
  // A folder that already exists is no failure here, so later sessions pass through the same call.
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
