// The road palette source: colours 48..255 as named ramps.
//
//   ramp NAME FIRST COUNT CLASS KEY KEY ...   keys RRGGBB, spread evenly over
//                                             the ramp and blended between
//   colour INDEX NAME CLASS RRGGBB           one colour
//
// Colour FIRST + i is named "NAME.i" (a single colour just "NAME"). CLASS
// must be the collision class the ride gives that index; every colour from 48
// to 255 is given exactly once.
#include <algorithm>
#include <cstdio>

#include "road_data.h"

namespace {

// Six hex digits or nothing: rgb is filled completely on success and left untouched on failure,
// because the digit check covers the whole word before the first byte is stored.
bool ParseRgb(const std::string& word, uint8_t rgb[3]) {
  if (word.size() != 6) return false;
  for (int c = 0; c < 3; ++c) {
    unsigned value = 0;
    if (std::sscanf(word.substr(c * 2, 2).c_str(), "%2x", &value) != 1) return false;
    // "%2x" is content with one digit or a sign, so "1g" and "+f" would both convert; this test
    // refuses them.
    if (word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    rgb[c] = static_cast<uint8_t>(value);
  }
  return true;
}

// Matches against ColourClassName, so sources spell a class the way error messages print it.
// ColourUse::Object is not among the candidates, so no entry can claim it.
bool ParseClass(const std::string& word, ColourUse* colourClass) {
  for (ColourUse candidate : {ColourUse::Surface, ColourUse::Obstacle, ColourUse::Rough,
                              ColourUse::ArrowRight, ColourUse::ArrowLeft, ColourUse::Front}) {
    if (word == ColourClassName(candidate)) {
      *colourClass = candidate;
      return true;
    }
  }
  return false;
}

// Both entry kinds end here. All checks come before the first write, so a refused colour changes
// nothing in the palette, and the range check comes first because index is then used on the
// 256-entry arrays.
bool DefineColour(SourceReader& reader, RoadPalette* palette, int index, ColourUse wanted,
                  const std::string& name, const uint8_t rgb[3]) {
  if (index < kFirstRoadColour || index > 255) {
    return reader.Fail("colour " + std::to_string(index) + " is not 48..255");
  }
  if (palette->defined[index]) {
    return reader.Fail("colour " + std::to_string(index) + " is given twice");
  }
  if (ClassOfColour(index) != wanted) {
    return reader.Fail("colour " + std::to_string(index) + " belongs to class " +
                       ColourClassName(ClassOfColour(index)) + ", not " + ColourClassName(wanted));
  }
  palette->defined[index] = true;
  for (int c = 0; c < 3; ++c) palette->rgb[index][c] = rgb[c];
  palette->names[name] = index;
  return true;
}

// Key k of n sits at position k * (count - 1) / (n - 1) of the ramp.
void BlendRamp(const std::vector<std::array<uint8_t, 3>>& keys, int count, int i, uint8_t rgb[3]) {
  int spans = static_cast<int>(keys.size()) - 1;
  // Position in 1/256ths of a span. With 3 keys over 5 colours, i = 1 gives 1 * 2 * 256 / 4 = 128:
  // halfway between keys 0 and 1.
  int scaled = count > 1 ? i * spans * 256 / (count - 1) : 0;
  // The last colour lands exactly on the last key (i = 4 above: 512, so key 2), and keys[key + 1]
  // would run past the end. Held at span 1, its weight becomes 256, which yields the last key
  // unchanged.
  int key = std::min(scaled / 256, spans - 1);
  int weight = scaled - key * 256;
  for (int c = 0; c < 3; ++c) {
    int a = keys[key][c];
    int b = keys[key + 1][c];
    // Adding 128 rounds to nearest: 0 to 255 at weight 128 gives 32768 / 256 = 128.
    rgb[c] = static_cast<uint8_t>((a * (256 - weight) + b * weight + 128) / 256);
  }
}

bool ReadRamp(SourceReader& reader, const std::vector<std::string>& words, RoadPalette* palette) {
  int first = 0;
  int count = 0;
  ColourUse colourClass;
  // Seven words mean at least two keys, so BlendRamp has a span to blend over. The size test must
  // stay first, since the others index words.
  if (words.size() < 7 || !ParseNumber(words[2], &first) || !ParseNumber(words[3], &count) ||
      count < 2 || !ParseClass(words[4], &colourClass)) {
    return reader.Fail("expected 'ramp NAME FIRST COUNT CLASS KEY KEY ...'");
  }
  std::vector<std::array<uint8_t, 3>> keys;
  for (size_t w = 5; w < words.size(); ++w) {
    std::array<uint8_t, 3> key;
    if (!ParseRgb(words[w], key.data())) return reader.Fail("'" + words[w] + "' is not RRGGBB");
    keys.push_back(key);
  }
  if (static_cast<int>(keys.size()) > count) return reader.Fail("more keys than colours");
  // Stops at the first refused colour, for instance where a ramp runs into another class's
  // indices; the colours before it stay defined.
  for (int i = 0; i < count; ++i) {
    uint8_t rgb[3];
    BlendRamp(keys, count, i, rgb);
    if (!DefineColour(reader, palette, first + i, colourClass, words[1] + "." + std::to_string(i),
                      rgb)) {
      return false;
    }
  }
  return true;
}

bool ReadSingleColour(SourceReader& reader, const std::vector<std::string>& words,
                      RoadPalette* palette) {
  int index = 0;
  ColourUse colourClass;
  uint8_t rgb[3];
  if (words.size() != 5 || !ParseNumber(words[1], &index) || !ParseClass(words[3], &colourClass)) {
    return reader.Fail("expected 'colour INDEX NAME CLASS RRGGBB'");
  }
  if (!ParseRgb(words[4], rgb)) return reader.Fail("'" + words[4] + "' is not RRGGBB");
  return DefineColour(reader, palette, index, colourClass, words[2], rgb);
}

}  // namespace

// Expects a palette with its defined flags clear, as CompileRoadAssets passes it; a flag left set
// would be reported as a colour given twice.
bool ReadRoadPalette(const std::string& path, RoadPalette* palette) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  for (; !reader.AtEnd(); reader.Next()) {
    std::vector<std::string> words = reader.Words();
    if (words[0] == "ramp") {
      if (!ReadRamp(reader, words, palette)) return false;
    } else if (words[0] == "colour") {
      if (!ReadSingleColour(reader, words, palette)) return false;
    } else {
      return reader.Fail("unknown entry '" + words[0] + "'");
    }
  }
  // Gaps can only be judged once the whole source is read. The lowest missing index is reported,
  // at the source's last line.
  for (int index = kFirstRoadColour; index < 256; ++index) {
    if (!palette->defined[index]) {
      return reader.Fail("colour " + std::to_string(index) + " is never given");
    }
  }
  return true;
}
