// Where the game's files live on the desktop. The game disk held DATA\ and
// DIE_ZEPO.HI side by side in one directory; an installed game keeps its data
// read-only beside the program and the highscores in the player's own data
// directory.
#pragma once

#include <string>

struct GamePaths {
  std::string currentDirectory;  // the DOS current directory: DIE_ZEPO.HI
  std::string dataDirectory;     // the folder that holds DATA
  std::string error;             // why the paths could not be set up
  std::string warning;           // something the player should know, the game still runs
};

struct GamePathsInput {
  std::string gameDirectory;  // --dir, "" when not given
  std::string programFolder;  // the folder the executable is in
  std::string xdgDataHome;    // $XDG_DATA_HOME, "" when unset
  std::string home;           // $HOME, "" when unset
  std::string appData;        // %APPDATA% on Windows, "" elsewhere
};

// With a game directory both are that directory, and it must hold a DATA
// folder the game can read (not a link). Otherwise the data is the
// DATA folder of the build tree (<build>/src/host/die-zepo, <build>/DATA) or of
// the install prefix (<prefix>/bin/die-zepo, <prefix>/share/die-zepo/DATA), and
// the highscores live in %APPDATA%\die-zepo on Windows, elsewhere in
// $XDG_DATA_HOME/die-zepo, else ~/.local/share/die-zepo, which is created. A
// Windows program's data may also simply lie beside it (<folder>/DATA).
GamePaths ResolveGamePaths(const GamePathsInput& input);
