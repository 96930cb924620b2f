// Where the desktop keeps a player's own files, as its environment names it:
// $XDG_DATA_HOME and $HOME on POSIX systems (player_data_folders_posix.cpp),
// %APPDATA% on Windows (player_data_folders_win32.cpp).
#pragma once

#include <string>

struct PlayerDataFolders {
  std::string xdgDataHome;  // $XDG_DATA_HOME, "" when unset or not this system's
  std::string home;         // $HOME, "" when unset or not this system's
  std::string appData;      // %APPDATA% on Windows, "" elsewhere
};

PlayerDataFolders FindPlayerDataFolders();
