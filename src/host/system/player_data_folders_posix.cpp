/*
 * Fills the two POSIX folders from the environment.
 */
#include <cstdlib>
#include <string>

#include "host/system/player_data_folders.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset name, which a std::string cannot be built from.
  return value == nullptr ? "" : value;
}

}  // namespace

PlayerDataFolders FindPlayerDataFolders() {
  PlayerDataFolders folders;
  folders.xdgDataHome = Environment("XDG_DATA_HOME");
  folders.home = Environment("HOME");
  return folders;
}
