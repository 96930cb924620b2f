#include "sprite_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "source_text.h"

namespace {

bool IsName(const std::string& word) {
  if (word.empty() || !std::isupper(static_cast<unsigned char>(word[0]))) return false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool Known(const SpriteNames& names, const std::string& name) {
  for (const auto& entry : names) {
    if (entry.first == name) return true;
  }
  return false;
}

}  // namespace

bool ReadSpriteNames(const std::string& path, const SpritePictures& pictures, SpriteNames* names) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  while (!reader.AtEnd()) {
    const std::vector<std::string> words = reader.Words();
    int number = 0;
    if (words.size() != 3 || words[0] != "name" || !ParseNumber(words[2], &number)) {
      return reader.Fail("expected 'name NAME NUMBER'");
    }
    if (!IsName(words[1])) {
      return reader.Fail("'" + words[1] +
                         "' is not a name of letters and digits starting with a capital");
    }
    if (Known(*names, words[1])) return reader.Fail("'" + words[1] + "' is named twice");
    if (number >= static_cast<int>(pictures.size()) || !pictures[number].Defined()) {
      return reader.Fail("sprite " + std::to_string(number) + " is never drawn");
    }
    names->emplace_back(words[1], number);
    reader.Next();
  }
  return true;
}

bool WriteSpriteNumbers(const SpriteNames& names, const std::string& path) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  std::fprintf(file,
               "// Made by zepo_assets from assets/sprites/names.txt; do not edit.\n"
               "// The sprites the game draws by name.\n"
               "#pragma once\n\n#include <cstdint>\n\n");
  for (const auto& [name, number] : names) {
    std::fprintf(file, "constexpr uint16_t k%s = %d;\n", name.c_str(), number);
  }
  bool written = std::ferror(file) == 0;
  written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return written;
}
