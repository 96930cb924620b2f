/*
 * Fills one table of 256 colours from two sources. ReadSpritePalette takes the lower 48 and their
 * names from text and fails on a bad, repeated or absent entry, while ReadRoadColours copies the
 * rest from a binary file and accepts whatever is there. The two write separate bytes of the
 * table, so neither depends on the other having run.
 */
#include "sprite_palette.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/core/hex_digit.h"

namespace {

// "ff8000" gives 255, 128, 0. A bad digit may leave the first bytes already written, so the result
// counts only when this returns true.
bool ParseRgb(const std::string& word, uint8_t* rgb) {
  if (word.size() != 6) return false;
  for (int i = 0; i < 3; ++i) {
    int high = HexDigit(word[2 * i]);
    int low = HexDigit(word[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    rgb[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

}  // namespace

bool ReadSpritePalette(const std::string& path, SpritePalette* palette) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  std::array<bool, kObjectColours> seen{};
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    int index = 0;
    if (words.size() != 4 || words[0] != "colour") {
      return reader.Fail("expected 'colour N RRGGBB NAME'");
    }
    if (!ParseNumber(words[1], &index) || index >= kObjectColours) {
      return reader.Fail("the object colours are 0..47");
    }
    if (seen[index]) return reader.Fail("colour " + words[1] + " is given twice");
    if (!ParseRgb(words[2], &palette->rgb[index * 3])) {
      return reader.Fail("'" + words[2] + "' is not RRGGBB in hex");
    }
    if (palette->names.count(words[3]) != 0) {
      return reader.Fail("the name '" + words[3] + "' is taken");
    }
    seen[index] = true;
    palette->names[words[3]] = index;
    reader.Next();
  }
  for (int i = 0; i < kObjectColours; ++i) {
    if (!seen[i]) return reader.Fail("colour " + std::to_string(i) + " is missing");
  }
  return true;
}

void ReadRoadColours(const std::string& blocksPalPath, SpritePalette* palette) {
  std::ifstream file(blocksPalPath, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A missing file reads as no bytes and a short one leaves the later colours as they were; at
  // most 208 * 3 = 624 bytes are taken, which keeps the copy inside the table.
  size_t count = std::min<size_t>(bytes.size(), (256 - kObjectColours) * 3);
  for (size_t i = 0; i < count; ++i) {
    palette->rgb[kObjectColours * 3 + i] = static_cast<uint8_t>(bytes[i]);
  }
}
