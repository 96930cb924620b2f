// Which build of the game a ride was played on: the program's version and a
// hash of the data files in its DATA folder. A recording plays back tick for
// tick only on the build that made it, so a recording names its build.
#pragma once

#include <string>

struct GameBuild {
  std::string programVersion;  // "1.0.0"
  std::string dataHash;        // 16 hex digits
};

inline bool operator==(const GameBuild& a, const GameBuild& b) {
  return a.programVersion == b.programVersion && a.dataHash == b.dataHash;
}
inline bool operator!=(const GameBuild& a, const GameBuild& b) { return !(a == b); }

// The version this program was built as.
std::string ProgramVersion();

// FNV-1a (64 bits) over every file of dataDirectory/DATA in name order: its
// name, its length and its bytes. "" when there is no DATA folder.
std::string HashDataFiles(const std::string& dataDirectory);

// This program with the data of dataDirectory (the folder that holds DATA).
GameBuild CurrentBuild(const std::string& dataDirectory);
