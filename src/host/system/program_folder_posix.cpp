/*
 * Follows Linux's /proc/self/exe link to the executable's folder.
 */
#include <filesystem>
#include <system_error>

#include "host/system/program_folder.h"

std::string ProgramFolder() {
  std::error_code failure;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  // Passing failure again keeps current_path from throwing.
  if (failure) return std::filesystem::current_path(failure).string();
  return self.parent_path().string();
}
