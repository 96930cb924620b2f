#include "text_font.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "font_source.h"
#include "host/image/png_writer.h"
#include "source_text.h"

namespace {

constexpr int kFirstPrintable = 0x20;
constexpr int kLastPrintable = 0x7E;
constexpr int kCapitalTop = 3;
constexpr int kXHeightTop = 6;
constexpr int kBaseline = 12;
// Column 7 of a character, the gap to the next cell: the low bit of its line.
constexpr int kGapColumn = 7;
constexpr uint8_t kGapColumnBit = 1u << (7 - kGapColumn);

// The lines of a character's ink; top > bottom when it has none.
struct InkLines {
  int top = kTextCharacterLines;
  int bottom = -1;
  bool inGap = false;
};

InkLines InkOf(const std::array<uint8_t, kTextCharacterLines>& lines) {
  InkLines ink;
  for (int line = 0; line < kTextCharacterLines; ++line) {
    if (lines[line] == 0) continue;
    if (ink.top > line) ink.top = line;
    ink.bottom = line;
    if (lines[line] & kGapColumnBit) ink.inGap = true;
  }
  return ink;
}

bool Among(int code, const char* set) { return code != 0 && std::strchr(set, code) != nullptr; }

// What a printable ASCII character must keep to; "" when it keeps.
std::string CheckLines(int code, const InkLines& ink) {
  bool capitalOrDigit = (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
  bool lower = code >= 'a' && code <= 'z';
  if (code == ' ') return ink.bottom < 0 ? "" : "the space has ink";
  if (ink.bottom < 0) return "has no ink";
  if (ink.inGap && code != '_') {
    return "reaches column " + std::to_string(kGapColumn) + ", the gap to the next cell";
  }
  if ((capitalOrDigit || Among(code, "bdfhklt")) && ink.top != kCapitalTop) {
    return "does not start on line 3";
  }
  if (Among(code, "acegmnopqrsuvwxyz") && ink.top != kXHeightTop) return "does not start on line 6";
  bool descends = Among(code, "gjpqyQ");
  if ((capitalOrDigit || lower) && !descends && ink.bottom != kBaseline) {
    return "does not stand on the baseline (line 12)";
  }
  if (descends && ink.bottom <= kBaseline) return "has no descender below line 12";
  return "";
}

bool ReadCode(const std::string& word, int* code) {
  if (word.size() != 4 || word[0] != '0' || word[1] != 'x') return false;
  unsigned value = 0;
  for (size_t i = 2; i < word.size(); ++i) {
    char c = word[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  *code = static_cast<int>(value);
  return true;
}

bool ShownMatches(const std::string& shown, int code) {
  std::string cp437 = shown == "space" ? std::string(" ") : ToCodePage437(shown);
  return cp437.size() == 1 && static_cast<uint8_t>(cp437[0]) == code;
}

}  // namespace

bool ReadTextFontSource(const std::string& path, TextFont* font) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  for (auto& lines : *font) lines.fill(0);
  Legend legend;
  std::vector<int> drawnAt(kTextCharacters, 0);
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    if (words[0] == "legend") {
      if (!ReadLegend(reader, {}, &legend)) return false;
      continue;
    }
    int code = 0;
    if (words[0] != "char" || words.size() < 2 || words.size() > 3 || !ReadCode(words[1], &code)) {
      return reader.Fail("expected 'char 0xNN [shown]' (hex in capitals)");
    }
    if (words.size() == 3 && !ShownMatches(words[2], code)) {
      return reader.Fail("'" + words[2] + "' is not character " + words[1] + " of code page 437");
    }
    if (drawnAt[code] != 0) {
      return reader.Fail(words[1] + " is drawn already at line " + std::to_string(drawnAt[code]));
    }
    drawnAt[code] = reader.LineNumber();
    reader.Next();
    std::vector<int> pixels;
    if (!ReadPixelGrid(reader, legend, kTextCharacterDots, kTextCharacterLines, &pixels))
      return false;
    for (int line = 0; line < kTextCharacterLines; ++line) {
      uint8_t dots = 0;
      for (int dot = 0; dot < kTextCharacterDots; ++dot) {
        if (pixels[line * kTextCharacterDots + dot] != kClearPixel)
          dots |= static_cast<uint8_t>(0x80 >> dot);
      }
      (*font)[code][line] = dots;
    }
    if (code >= kFirstPrintable && code <= kLastPrintable) {
      std::string fault = CheckLines(code, InkOf((*font)[code]));
      if (!fault.empty()) return reader.FailAt(drawnAt[code], words[1] + " " + fault);
    }
  }
  for (int code = kFirstPrintable; code <= kLastPrintable; ++code) {
    if (drawnAt[code] == 0) {
      char name[8];
      std::snprintf(name, sizeof name, "0x%02X", code);
      return reader.Fail(std::string("character ") + name + " is not drawn");
    }
  }
  return true;
}

bool WriteTextFontTable(const TextFont& font, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  std::fprintf(file,
               "// Made by zepo_assets from assets/text_font/; do not edit.\n"
               "#include \"platform/text_mode.h\"\n\n"
               "namespace pc::machine {\n\n"
               "const uint8_t kTextFont[256][kCharacterLines] = {\n");
  for (int code = 0; code < kTextCharacters; ++code) {
    std::fprintf(file, "    {");
    for (int line = 0; line < kTextCharacterLines; ++line) {
      std::fprintf(file, "%s0x%02X", line == 0 ? "" : ",", font[code][line]);
    }
    std::fprintf(file, "},  // 0x%02X\n", code);
  }
  std::fprintf(file, "};\n\n}  // namespace pc::machine\n");
  bool written = std::ferror(file) == 0;
  written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return written;
}

bool WriteTextFontPreview(const TextFont& font, const std::string& path) {
  constexpr int kCellWidth = 9;
  constexpr int kScale = 2;
  constexpr int kPerRow = 16;
  constexpr int width = kPerRow * kCellWidth * kScale;
  constexpr int height = kPerRow * kTextCharacterLines * kScale;
  std::vector<uint8_t> rgb(width * height * 3, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int code = y / (kTextCharacterLines * kScale) * kPerRow + x / (kCellWidth * kScale);
      int line = y / kScale % kTextCharacterLines;
      int dot = x / kScale % kCellWidth;
      bool ink = dot < kTextCharacterDots && (font[code][line] & (0x80 >> dot)) != 0;
      // a faint grid between the cells, for reading the set
      bool edge = dot == kCellWidth - 1 || line == kTextCharacterLines - 1;
      uint8_t level = ink ? 0xAA : edge ? 0x20 : 0x00;
      std::memset(&rgb[(y * width + x) * 3], level, 3);
    }
  }
  return WritePng(path, rgb.data(), width, height);
}

bool CompileTextFont(const AssetPaths& paths) {
  TextFont font;
  return ReadTextFontSource(paths.assets + "/text_font/cp437.txt", &font) &&
         WriteTextFontTable(font, paths.generated + "/text_font.cpp") &&
         WriteTextFontPreview(font, paths.previews + "/text_font.png");
}
