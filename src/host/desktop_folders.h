// What the desktop tells the program about its folders: where the running
// executable lies, and the environment that names the player's data folder.
// One implementation per system (desktop_folders_posix.cpp, ..._win32.cpp).
#pragma once

#include "host/game_paths.h"

// Everything of GamePathsInput but the game directory.
GamePathsInput DesktopFolders();
