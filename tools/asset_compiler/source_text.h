// Reading the text sources in assets/.
//
// Every source is plain text read line by line. A '#' starts a comment that
// runs to the end of the line; blank lines are skipped; leading and trailing
// blanks are dropped. Errors are reported on standard error as
// "file:line: message", and every reporting function returns false so that a
// caller can write `return reader.Fail("...")`.
//
// Pixel grids: a legend maps single characters to palette indices, then a
// grid gives one character per pixel, one grid line per source line:
//
//   legend
//     . = clear          # transparent: the pixel is left as it was
//     a = 48  b = 49     # several entries may share a line
//     k = kerb.3         # a name the caller knows (for example a palette ramp)
//   end
//   grid 4 2
//     .ab.
//     abba
//
// Legend characters are any printable character except blanks, '#' and '='.
// A grid line of the wrong length or with a character the legend lacks is an
// error at that line.
#pragma once

#include <map>
#include <string>
#include <vector>

// The whole source, comments and blanks removed, line numbers kept.
struct SourceText {
  std::string path;
  std::vector<std::string> lines;  // cleaned lines, empty ones included
};

// Reads and cleans a file; reports "path: cannot read" when it cannot.
bool ReadSourceText(const std::string& path, SourceText* text);

// Walks the non-empty lines of a source.
class SourceReader {
 public:
  explicit SourceReader(const SourceText& text);

  bool AtEnd();                      // skips empty lines first
  const std::string& Line();         // the current non-empty line
  std::vector<std::string> Words();  // the current line split on blanks
  int LineNumber();                  // 1-based, of the current line
  void Next();                       // moves past the current line
  const std::string& Path() const { return text_.path; }

  // Reports at the current line (or at the last line at the end).
  bool Fail(const std::string& message);
  // Reports at a given 1-based line.
  bool FailAt(int lineNumber, const std::string& message) const;

 private:
  const SourceText& text_;
  size_t index_ = 0;
};

constexpr int kClearPixel = -1;

// Character to palette index (or kClearPixel).
using Legend = std::map<char, int>;
// Names a legend may use instead of numbers.
using ColourNames = std::map<std::string, int>;

// Parses an unsigned decimal number that fills the whole word.
bool ParseNumber(const std::string& word, int* value);

// At a line "legend": reads entries up to the line "end" and adds them to
// *legend (a later entry for the same character replaces the earlier one).
// Values are numbers 0..255, names from `names`, or "clear".
bool ReadLegend(SourceReader& reader, const ColourNames& names, Legend* legend);

// Reads `height` grid lines of exactly `width` characters through the legend,
// starting at the current line, into pixels (width * height, row by row).
bool ReadPixelGrid(SourceReader& reader, const Legend& legend, int width, int height,
                   std::vector<int>* pixels);
