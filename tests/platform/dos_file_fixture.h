// The DOS errors the file tests expect, and the host files they set up and
// look at.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/file_bytes.h"

namespace platform_test {

constexpr int kFileNotFound = -2;
constexpr int kPathNotFound = -3;
constexpr int kAccessDenied = -5;
constexpr int kInvalidHandle = -6;

inline void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadHostFile(const std::filesystem::path& path) {
  return testing_files::ReadWholeFile(path);
}

}  // namespace platform_test
