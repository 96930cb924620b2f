/*
 * Identifies a build by its version text and a hash of the regular files directly inside DATA.
 * HashDataFiles feeds names and contents into one running Fnv1a, so the order of the calls decides
 * the result.
 */
#include "host/core/game_build.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

class Fnv1a {
 public:
  void Add(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      // The cast keeps bytes from 0x80 up from being sign-extended into the upper hash bits.
      hash_ = (hash_ ^ static_cast<unsigned char>(bytes[i])) * kFnvPrime;
    }
  }
  // The terminating zero is hashed too, so "ab", "c" and "a", "bc" differ.
  void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = kFnvOffsetBasis;
};

bool AddFile(Fnv1a& hash, const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> block(1 << 16);
  uint64_t length = 0;
  // The last, short block makes read fail, yet gcount still reports its bytes.
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
    hash.Add(block.data(), static_cast<size_t>(in.gcount()));
    length += static_cast<uint64_t>(in.gcount());
  }
  hash.Add(std::to_string(length));
  return true;
}

}  // namespace

std::string ProgramVersion() { return ZEPO_PROGRAM_VERSION; }

std::string HashDataFiles(const std::string& dataDirectory) {
  std::error_code error;
  const fs::path data = fs::path(dataDirectory) / "DATA";
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(data, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  }
  if (error) return "";
  // Directory order is unspecified; without sorting, equal folders could hash differently.
  std::sort(files.begin(), files.end());
  Fnv1a hash;
  for (const fs::path& file : files) {
    hash.Add(file.filename().string());
    if (!AddFile(hash, file)) return "";
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash.Value()));
  return digits;
}

GameBuild CurrentBuild(const std::string& dataDirectory) {
  return GameBuild{ProgramVersion(), HashDataFiles(dataDirectory)};
}
