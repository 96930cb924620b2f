/*
 * Reads the font's text source into one picture per glyph and refuses glyphs that break the font's
 * drawing rules. ReadFontSource dispatches on the first word of a line; a shade must come before
 * the first glyph, because ReadGlyph colours ink from it. Each glyph is looked up by its code page
 * 437 character, drawn from its grid and passed to CheckGlyph. The first failure ends the reading,
 * and at the end every glyph must have been given.
 */
#include "font_source.h"

#include <algorithm>
#include <cstring>

namespace {

// Does not fit in a byte, so ReadGlyph must replace it before storing the pixel.
constexpr int kInk = 1000;  // the legend's "ink": coloured by the shade of its line
constexpr int kMaxGlyphPixels = 42;
constexpr int kMaxGlyphColumns = 10;
constexpr int kFirstFontColour = 33;
constexpr int kLastFontColour = 39;

// The lines a glyph may use, and where letters sit on the baseline.
struct GlyphLines {
  int top;         // the first line must be at least this
  int bottom;      // the last line must be at most this
  bool letter;     // stands on the baseline (line 8) or hangs below it
  bool onXHeight;  // a lower-case letter without ascender: starts on line 3
};

// strchr also finds the terminating zero, so without the first test a zero character would belong
// to every set.
bool Among(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

GlyphLines LinesOf(char c) {
  if (Among(c, "gjpqy")) return {1, 10, true, Among(c, "gpqy")};
  if (Among(c, ",()")) return {1, 10, false, false};
  if (c == '/') return {1, 9, false, false};
  if (Among(c, "<>'")) return {1, 3, false, false};
  bool lower = (c >= 'a' && c <= 'z') || Among(c, "\x84\x94\x81\xE1@");
  bool capitalOrDigit =
      (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || Among(c, "\x8E\x99\x9A");
  return {1, 8, lower || capitalOrDigit, Among(c, "acemnorsuvwxz")};
}

// Returns the position in GlyphOrder, which is also the picture number, or -1. A word that
// converts to more or less than one character is refused.
int GlyphIndexOf(const std::string& character) {
  std::string cp437 = character == "space" ? std::string(" ") : ToCodePage437(character);
  if (cp437.size() != 1) return -1;
  const char* at = std::strchr(GlyphOrder, cp437[0]);
  return at == nullptr ? -1 : static_cast<int>(at - GlyphOrder);
}

bool CheckGlyph(const SpritePicture& glyph, int index) {
  char c = GlyphOrder[index];
  PixelBox box = FindPixelBox(glyph);
  std::string name = "glyph " + std::to_string(index);
  if (index == kSpaceGlyph) {
    return box.count == 0 ? true : FailPicture(glyph, "the space has no pixels");
  }
  if (box.count == 0) return FailPicture(glyph, name + " has no pixels");
  if (box.count > kMaxGlyphPixels) {
    return FailPicture(glyph, name + " has " + std::to_string(box.count) + " pixels, at most 42");
  }
  // Normally the last column of the advance stays empty as a gap to the next glyph: an advance of
  // 8 allows columns 0..6. The characters '_' and '~' may fill it, so that repeated ones join up.
  // Either way column 9 is the limit.
  int lastColumn = std::min(GlyphWidths[index] - 2, kMaxGlyphColumns - 1);
  if (c == '_' || c == '~') lastColumn = std::min(GlyphWidths[index] - 1, kMaxGlyphColumns - 1);
  if (box.left + box.width - 1 > lastColumn) {
    return FailPicture(glyph, name + " reaches column " + std::to_string(box.left + box.width - 1) +
                                  ", past its advance of " + std::to_string(GlyphWidths[index]));
  }
  GlyphLines lines = LinesOf(c);
  int top = box.top;
  int bottom = box.top + box.height - 1;
  if (top < lines.top || bottom > lines.bottom) {
    return FailPicture(glyph, name + " uses lines " + std::to_string(top) + ".." +
                                  std::to_string(bottom) + ", outside " +
                                  std::to_string(lines.top) + ".." + std::to_string(lines.bottom));
  }
  if (lines.letter && lines.bottom == 8 && bottom != 8) {
    return FailPicture(glyph, name + " does not stand on the baseline (line 8)");
  }
  if (lines.letter && lines.bottom == 10 && bottom < 9) {
    return FailPicture(glyph, name + " has no descender below line 8");
  }
  if (lines.onXHeight && top != 3) {
    return FailPicture(glyph, name + " does not start on the x-height (line 3)");
  }
  if (c == '_' && (box.count != 7 || box.height != 1 || top != 8)) {
    return FailPicture(glyph, "the rule '_' is 7 pixels on line 8");
  }
  // A legend can name colours directly instead of using ink, so the finished pixels are checked,
  // not just the shade. Zero is a clear pixel.
  for (uint8_t colour : glyph.pixels) {
    if (colour != 0 && (colour < kFirstFontColour || colour > kLastFontColour)) {
      return FailPicture(glyph, name + " uses colour " + std::to_string(colour) + ", not 33..39");
    }
  }
  return true;
}

// Moves to the next line only on success. A later shade line replaces the whole array and affects
// only the glyphs after it.
bool ReadShade(SourceReader& reader, const std::vector<std::string>& words, int* shade) {
  if (words.size() != 1 + kGlyphCellHeight) return reader.Fail("a shade gives 12 colours");
  for (int line = 0; line < kGlyphCellHeight; ++line) {
    if (!ParseNumber(words[1 + line], &shade[line]) || shade[line] < kFirstFontColour ||
        shade[line] > kLastFontColour) {
      return reader.Fail("the font's colours are 33..39");
    }
  }
  reader.Next();
  return true;
}

bool ReadGlyph(SourceReader& reader, const std::vector<std::string>& words, const Legend& legend,
               const int* shade, SpritePictures* pictures) {
  if (words.size() != 2) return reader.Fail("expected 'glyph CHAR'");
  int index = GlyphIndexOf(words[1]);
  if (index < 0) return reader.Fail("'" + words[1] + "' is not a character of the font");
  SpritePicture& glyph = (*pictures)[index];
  if (glyph.Defined()) return reader.Fail("glyph '" + words[1] + "' is given twice");
  glyph.path = reader.Path();
  glyph.line = reader.LineNumber();
  reader.Next();
  // The grid stops at 10 columns even if the advance is larger, while the picture below is as wide
  // as the full advance. With an advance of 12, columns 10 and 11 would stay zero.
  int width = std::min<int>(GlyphWidths[index], kMaxGlyphColumns);
  std::vector<std::string> gridWords = reader.Words();
  int gridWidth = 0;
  int gridHeight = 0;
  if (gridWords.size() != 3 || gridWords[0] != "grid" || !ParseNumber(gridWords[1], &gridWidth) ||
      !ParseNumber(gridWords[2], &gridHeight)) {
    return reader.Fail("expected 'grid W 12' after the glyph");
  }
  if (gridWidth != width || gridHeight != kGlyphCellHeight) {
    return reader.Fail("glyph '" + words[1] + "' is a grid of " + std::to_string(width) +
                       " x 12 (its advance is " + std::to_string(GlyphWidths[index]) + ")");
  }
  reader.Next();
  std::vector<int> grid;
  if (!ReadPixelGrid(reader, legend, width, kGlyphCellHeight, &grid)) return false;
  glyph.frameWidth = GlyphWidths[index];
  glyph.frameHeight = kGlyphCellHeight;
  glyph.pixels.assign(static_cast<size_t>(glyph.frameWidth) * kGlyphCellHeight, 0);
  for (int y = 0; y < kGlyphCellHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      int colour = grid[static_cast<size_t>(y) * width + x];
      // The pixel keeps the zero it was filled with.
      if (colour == kClearPixel) continue;
      if (colour == kInk) colour = shade[y];
      glyph.pixels[static_cast<size_t>(y) * glyph.frameWidth + x] = static_cast<uint8_t>(colour);
    }
  }
  return CheckGlyph(glyph, index);
}

}  // namespace

std::string ToCodePage437(const std::string& utf8) {
  static const struct {
    const char* utf8;
    char cp437;
  } kLetters[] = {{"\xC3\xA4", '\x84'}, {"\xC3\xB6", '\x94'}, {"\xC3\xBC", '\x81'},
                  {"\xC3\x9F", '\xE1'}, {"\xC3\x84", '\x8E'}, {"\xC3\x96", '\x99'},
                  {"\xC3\x9C", '\x9A'}};
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // Stays '?' unless one of the two-byte sequences matches. A sequence cut off by the end of the
    // text matches none.
    char replacement = '?';
    for (const auto& letter : kLetters) {
      if (utf8.compare(i, 2, letter.utf8) == 0) replacement = letter.cp437;
    }
    out += replacement;
    // Steps over the lead byte and then its continuation bytes (binary 10xxxxxx), so a three-byte
    // character gives a single '?', not three.
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

bool ReadFontSource(const std::string& path, const ColourNames& names, SpritePictures* pictures) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  // A copy, because "ink" has a meaning only in the font's legends and the caller's names must not
  // gain it.
  ColourNames fontNames = names;
  fontNames["ink"] = kInk;
  Legend legend;
  int shade[kGlyphCellHeight] = {};
  bool shaded = false;
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    bool ok = true;
    if (words[0] == "shade") {
      ok = ReadShade(reader, words, shade);
      shaded = true;
    } else if (words[0] == "legend") {
      ok = ReadLegend(reader, fontNames, &legend);
    } else if (words[0] == "glyph") {
      ok = shaded ? ReadGlyph(reader, words, legend, shade, pictures)
                  : reader.Fail("the shade comes before the glyphs");
    } else {
      ok = reader.Fail("unknown line '" + words[0] + "'");
    }
    if (!ok) return false;
  }
  // ReadGlyph refuses a second definition, so passing this loop means each glyph was given exactly
  // once.
  for (int index = 0; index < kGlyphCount; ++index) {
    if (!(*pictures)[index].Defined()) {
      return reader.Fail("glyph " + std::to_string(index) + " ('" +
                         std::string(1, GlyphOrder[index]) + "') is missing");
    }
  }
  return true;
}
