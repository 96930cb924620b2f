/*
 * Fills the POSIX share of GamePathsInput from the process itself: the executable's folder out of
 * /proc/self/exe and two environment variables. Fields not set here stay empty.
 */
#include "host/desktop_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

std::string ProgramFolder() {
  std::error_code failure;
  fs::path self = fs::read_symlink("/proc/self/exe", failure);
  // If the link cannot be read, the current directory stands in for the program's folder.
  if (failure) return fs::current_path(failure).string();
  return self.parent_path().string();
}

}  // namespace

GamePathsInput DesktopFolders() {
  GamePathsInput folders;
  folders.programFolder = ProgramFolder();
  folders.xdgDataHome = Environment("XDG_DATA_HOME");
  folders.home = Environment("HOME");
  return folders;
}
