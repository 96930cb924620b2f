// Where the desktop keeps a player's own files, as its environment names it:
// $XDG_DATA_HOME and $HOME on POSIX systems (player_data_folders_posix.cpp),
// %APPDATA% on Windows (player_data_folders_win32.cpp).
#pragma once

#include "host/game_paths.h"

// Fills the player's data folders of input; the rest stays as it is.
void FindPlayerDataFolders(GamePathsInput& input);
