/*
 * Reads the player's folders from the environment; an unset variable becomes an empty string, as
 * std::string cannot be built from null.
 */
#include <cstdlib>

#include "host/player_data_folders.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

void FindPlayerDataFolders(GamePathsInput& input) {
  input.xdgDataHome = Environment("XDG_DATA_HOME");
  input.home = Environment("HOME");
}
