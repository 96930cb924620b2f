/*
 * Loads a text source into cleaned lines and parses legends, pixel grids and numbers from them.
 * ReadSourceText fills a SourceText, and a SourceReader walks it with one cursor that the parsers
 * share by reference. Each parser starts at the current line and, on success, leaves the cursor
 * just past what it consumed, so a grid can be read straight after its legend. On failure the
 * cursor stays put, which is how Fail finds the line to name.
 */
#include "source_text.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// A line with nothing left becomes "" instead of being dropped, so index + 1 remains its line
// number. The carriage return counts as a blank because files are opened in binary mode.
std::string CleanLine(const std::string& raw) {
  std::string line = raw.substr(0, raw.find('#'));
  const char* blanks = " \t\r\n";
  size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  size_t last = line.find_last_not_of(blanks);
  return line.substr(first, last - first + 1);
}

bool ReadLegendValue(SourceReader& reader, const std::string& value, const ColourNames& names,
                     int* colour) {
  if (value == "clear") {
    *colour = kClearPixel;
    return true;
  }
  // Numbers are tried before names, so a name of one to six digits could not be reached. 256 is
  // refused here, while 1000000 is too long for ParseNumber and is looked up as a name.
  if (ParseNumber(value, colour)) {
    if (*colour > 255) return reader.Fail("colour " + value + " is not 0..255");
    return true;
  }
  auto named = names.find(value);
  if (named == names.end()) return reader.Fail("unknown colour name '" + value + "'");
  *colour = named->second;
  return true;
}

// One line of legend entries: "c = value" or "c=value", repeated.
bool ReadLegendLine(SourceReader& reader, const ColourNames& names, Legend* legend) {
  std::string line = reader.Line();
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    char key = line[at];
    size_t equals = line.find_first_not_of(" \t", at + 1);
    // The key is one character, so the next non-blank must be '='; "ab = 48" fails at the 'b'.
    if (key == '=' || equals == std::string::npos || line[equals] != '=') {
      return reader.Fail("legend entries are written 'c = colour'");
    }
    size_t start = line.find_first_not_of(" \t", equals + 1);
    if (start == std::string::npos) return reader.Fail("legend entry without a colour");
    // A value runs to the next blank. In "a = 48  b = 49" the first value spans positions 4 to 5,
    // and the scan resumes at 6 to find 'b' at 8.
    size_t end = line.find_first_of(" \t", start);
    if (end == std::string::npos) end = line.size();
    int colour = 0;
    if (!ReadLegendValue(reader, line.substr(start, end - start), names, &colour)) return false;
    (*legend)[key] = colour;
    at = end;
  }
  return true;
}

}  // namespace

bool ReadSourceText(const std::string& path, SourceText* text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return false;
  }
  text->path = path;
  text->lines.clear();
  std::string raw;
  while (std::getline(file, raw)) text->lines.push_back(CleanLine(raw));
  return true;
}

// Keeps a reference, so the SourceText must outlive the reader.
SourceReader::SourceReader(const SourceText& text) : text_(text) {}

// Moves the cursor over empty lines, and repeated calls move it no further. The other cursor
// methods call it first, so callers may use them in any order.
bool SourceReader::AtEnd() {
  while (index_ < text_.lines.size() && text_.lines[index_].empty()) ++index_;
  return index_ >= text_.lines.size();
}

const std::string& SourceReader::Line() {
  // Static, so the reference returned at the end stays valid.
  static const std::string kNone;
  return AtEnd() ? kNone : text_.lines[index_];
}

std::vector<std::string> SourceReader::Words() {
  std::istringstream stream(Line());
  std::vector<std::string> words;
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

int SourceReader::LineNumber() {
  AtEnd();
  // At the end this is the last line's number, or 0 for an empty file.
  return static_cast<int>(index_ < text_.lines.size() ? index_ + 1 : text_.lines.size());
}

void SourceReader::Next() {
  if (!AtEnd()) ++index_;
}

bool SourceReader::Fail(const std::string& message) { return FailAt(LineNumber(), message); }

bool SourceReader::FailAt(int lineNumber, const std::string& message) const {
  std::fprintf(stderr, "%s:%d: %s\n", text_.path.c_str(), lineNumber, message.c_str());
  return false;
}

bool ParseNumber(const std::string& word, int* value) {
  // Six digits reach at most 999999, so the sum below cannot overflow an int. *value is written
  // only on success.
  if (word.empty() || word.size() > 6) return false;
  int number = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  *value = number;
  return true;
}

bool ReadLegend(SourceReader& reader, const ColourNames& names, Legend* legend) {
  if (reader.AtEnd() || reader.Line() != "legend") return reader.Fail("expected 'legend'");
  // Remembered because a missing 'end' shows only at the end of the file, while the message should
  // point to where the legend opened.
  int start = reader.LineNumber();
  reader.Next();
  while (!reader.AtEnd() && reader.Line() != "end") {
    if (!ReadLegendLine(reader, names, legend)) return false;
    reader.Next();
  }
  if (reader.AtEnd()) return reader.FailAt(start, "legend without 'end'");
  reader.Next();
  return true;
}

bool ReadPixelGrid(SourceReader& reader, const Legend& legend, int width, int height,
                   std::vector<int>* pixels) {
  pixels->assign(static_cast<size_t>(width) * height, kClearPixel);
  for (int y = 0; y < height; ++y) {
    if (reader.AtEnd()) {
      return reader.Fail("grid ends after " + std::to_string(y) + " of " + std::to_string(height) +
                         " lines");
    }
    const std::string& line = reader.Line();
    // Outer blanks are already trimmed and empty lines skipped, so transparent edges and rows must
    // be drawn with a legend character.
    if (static_cast<int>(line.size()) != width) {
      return reader.Fail("grid line has " + std::to_string(line.size()) + " pixels, not " +
                         std::to_string(width));
    }
    for (int x = 0; x < width; ++x) {
      auto entry = legend.find(line[x]);
      if (entry == legend.end()) {
        return reader.Fail(std::string("character '") + line[x] + "' is not in the legend");
      }
      (*pixels)[static_cast<size_t>(y) * width + x] = entry->second;
    }
    reader.Next();
  }
  return true;
}
