// DOS paths of the game directory and the host paths they stand for.
#pragma once

#include <string>

namespace pc::machine {

struct HostPath {
  std::string path;     // the host file, or where a new file of this name goes
  bool exists = false;  // an entry of that name (in any letter case) is there
  bool isDirectory = false;
  bool isFile = false;    // a plain file: not a directory, link, pipe or device
  bool readOnly = false;  // a file this program may not write
};

// Resolves a DOS path relative to the current directory. Returns 0, or -3
// (DOS error 3, path not found) for a path that names a drive, starts at the
// root, has an empty, "." or ".." component, a slash or a control character,
// or runs through a directory that is not there (a link to one included).
int ResolveDosPath(const char* dosPath, HostPath& hostPath);

}  // namespace pc::machine
