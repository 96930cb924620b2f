// The level source: the road from the far end (row 0) to the start (row 1175).
//
//   legend ... end        characters standing for block numbers 0..223
//                         ('.' = clear keeps what an earlier line gave)
//   rows FIRST LAST       the lines up to 'end', 20 characters each, repeated
//     ...                 over rows FIRST..LAST (row FIRST gets the first line)
//   end
//   stamp NAME W H        a piece of W x H blocks: a house, a car, a crossing
//     ...
//   put NAME ROW COLUMN   places a stamp with its top-left block there
//
// Every cell of the 1,176 rows must be given. The compiler also checks that
// every right arrow (42) has a marker 222 further right in its row, every
// left arrow (43) a marker 162 further left, that the rider starts on open
// road, and that every figure of the game's table stands on open ground and
// sends its object across the road over open ground.
#include <algorithm>
#include <map>

#include "ride/figure_table.h"
#include "road_data.h"

namespace {

constexpr int kStartFirstRow = 1163;
constexpr int kStartColumns[2] = {7, 12};  // x 112..207 around the rider's x 160
constexpr int kFigureSize = 20;
constexpr int kCrossingOffsetY = 3;
constexpr int kCrossingSize = 16;

struct Stamp {
  int width = 0;
  int height = 0;
  std::vector<int> cells;
};

struct LevelReader {
  const BlockSheet& sheet;
  RoadLevel* level;
  Legend legend;
  std::map<std::string, Stamp> stamps;
  std::vector<int> cellLine;  // source line that last wrote each cell, 0 = never
};

bool ReadBlockLine(LevelReader& in, SourceReader& reader, int width, std::vector<int>* cells) {
  int line = reader.LineNumber();
  if (!ReadPixelGrid(reader, in.legend, width, 1, cells)) return false;
  for (int code : *cells) {
    if (code != kClearPixel && code >= kBlockCount) {
      return reader.FailAt(line, "block code " + std::to_string(code) + " is not 0..223");
    }
  }
  return true;
}

void WriteCells(LevelReader& in, int row, int column, const std::vector<int>& cells, int line) {
  for (size_t i = 0; i < cells.size(); ++i) {
    int c = column + static_cast<int>(i);
    if (cells[i] == kClearPixel || c >= kMapColumns) continue;
    in.level->cells[row * kMapColumns + c] = static_cast<uint8_t>(cells[i]);
    in.cellLine[row * kMapColumns + c] = line;
  }
}

bool ReadRows(LevelReader& in, SourceReader& reader, const std::vector<std::string>& words) {
  int first = 0, last = 0;
  if (words.size() != 3 || !ParseNumber(words[1], &first) || !ParseNumber(words[2], &last) ||
      first > last) {
    return reader.Fail("expected 'rows FIRST LAST'");
  }
  if (last >= kMapRows) {
    return reader.Fail("row " + std::to_string(last) + " is past the last row 1175");
  }
  int start = reader.LineNumber();
  reader.Next();
  std::vector<std::vector<int>> lines;
  std::vector<int> lineNumbers;
  while (!reader.AtEnd() && reader.Line() != "end") {
    lineNumbers.push_back(reader.LineNumber());
    lines.emplace_back();
    if (!ReadBlockLine(in, reader, kMapColumns, &lines.back())) return false;
  }
  if (reader.AtEnd() || lines.empty()) return reader.FailAt(start, "rows need lines and 'end'");
  reader.Next();
  for (int row = first; row <= last; ++row) {
    size_t k = static_cast<size_t>(row - first) % lines.size();
    WriteCells(in, row, 0, lines[k], lineNumbers[k]);
  }
  return true;
}

bool ReadStamp(LevelReader& in, SourceReader& reader, const std::vector<std::string>& words) {
  Stamp stamp;
  if (words.size() != 4 || !ParseNumber(words[2], &stamp.width) ||
      !ParseNumber(words[3], &stamp.height) || stamp.width < 1 || stamp.height < 1 ||
      stamp.width > kMapColumns) {
    return reader.Fail("expected 'stamp NAME W H'");
  }
  if (in.stamps.count(words[1])) return reader.Fail("stamp '" + words[1] + "' is given twice");
  reader.Next();
  for (int y = 0; y < stamp.height; ++y) {
    std::vector<int> cells;
    if (!ReadBlockLine(in, reader, stamp.width, &cells)) return false;
    stamp.cells.insert(stamp.cells.end(), cells.begin(), cells.end());
  }
  in.stamps[words[1]] = stamp;
  return true;
}

bool ReadPut(LevelReader& in, SourceReader& reader, const std::vector<std::string>& words) {
  if (words.size() < 4 || words.size() % 2 != 0) {
    return reader.Fail("expected 'put NAME ROW COLUMN [ROW COLUMN ...]'");
  }
  auto found = in.stamps.find(words[1]);
  if (found == in.stamps.end()) return reader.Fail("unknown stamp '" + words[1] + "'");
  const Stamp& stamp = found->second;
  for (size_t w = 2; w < words.size(); w += 2) {
    int row = 0, column = 0;
    if (!ParseNumber(words[w], &row) || !ParseNumber(words[w + 1], &column)) {
      return reader.Fail("expected 'put NAME ROW COLUMN'");
    }
    if (row + stamp.height > kMapRows || column + stamp.width > kMapColumns) {
      return reader.Fail("stamp '" + words[1] + "' at row " + words[w] + " column " + words[w + 1] +
                         " runs off the road");
    }
    for (int y = 0; y < stamp.height; ++y) {
      std::vector<int> cells(stamp.cells.begin() + y * stamp.width,
                             stamp.cells.begin() + (y + 1) * stamp.width);
      WriteCells(in, row + y, column, cells, reader.LineNumber());
    }
  }
  reader.Next();
  return true;
}

bool IsOpen(const LevelReader& in, int row, int column) {
  int code = in.level->cells[row * kMapColumns + column];
  return in.sheet.role[code] != BlockRole::Solid;
}

// The figure's 20 x 20 picture and the 16 x 16 object it sends across the road
// (from x + 16 to the right or x - 16 to the left, to the edge of the screen).
// A solid block in the way is reported at the line that put it there.
bool CheckFigure(const LevelReader& in, const SourceReader& reader, const FigureRecord& figure) {
  auto checkBox = [&](int left, int right, int top, int bottom, const char* what) {
    for (int y = top / kBlockSize; y <= bottom / kBlockSize && y < kMapRows; ++y) {
      for (int c = std::max(left, 0) / kBlockSize; c <= std::min(right, 319) / kBlockSize; ++c) {
        if (IsOpen(in, y, c)) continue;
        const int cell = y * kMapColumns + c;
        return reader.FailAt(in.cellLine[cell],
                             "the figure at x " + std::to_string(figure.x) + " row " +
                                 std::to_string(figure.row) + ": " + what + " meets solid block " +
                                 std::to_string(in.level->cells[cell]) + " at row " +
                                 std::to_string(y) + " column " + std::to_string(c));
      }
    }
    return true;
  };
  const int top = figure.row * kBlockSize;
  if (!checkBox(figure.x, figure.x + kFigureSize - 1, top, top + kFigureSize - 1, "the figure")) {
    return false;
  }
  if (figure.velocity == 0) return true;
  const int start = figure.velocity > 0 ? figure.x + kBlockSize : figure.x - kBlockSize;
  const int left = figure.velocity > 0 ? start : 0;
  const int right = figure.velocity > 0 ? 319 : start + kCrossingSize - 1;
  return checkBox(left, right, top + kCrossingOffsetY, top + kCrossingOffsetY + kCrossingSize - 1,
                  "its crossing object");
}

bool CheckArrowsAndStart(LevelReader& in, SourceReader& reader) {
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      int cell = row * kMapColumns + column;
      int code = in.level->cells[cell];
      if (in.cellLine[cell] == 0) {
        return reader.FailAt(reader.LineNumber(), "row " + std::to_string(row) + " column " +
                                                      std::to_string(column) + " is never given");
      }
      bool hasMarker = false;
      if (code == kBlockArrowRight || code == kBlockArrowLeft) {
        int step = code == kBlockArrowRight ? 1 : -1;
        int marker = code == kBlockArrowRight ? kBlockMarkerRight : kBlockMarkerLeft;
        for (int c = column + step; c >= 0 && c < kMapColumns; c += step) {
          hasMarker = hasMarker || in.level->cells[row * kMapColumns + c] == marker;
        }
        if (!hasMarker) {
          return reader.FailAt(in.cellLine[cell],
                               "arrow " + std::to_string(code) + " at row " + std::to_string(row) +
                                   " column " + std::to_string(column) + " has no marker " +
                                   std::to_string(marker) +
                                   (step > 0 ? " further right" : " further left"));
        }
      }
      if (row >= kStartFirstRow && column >= kStartColumns[0] && column <= kStartColumns[1] &&
          in.sheet.role[code] != BlockRole::Ground) {
        return reader.FailAt(in.cellLine[cell], "row " + std::to_string(row) + " column " +
                                                    std::to_string(column) +
                                                    ": the rider must start on open road");
      }
    }
  }
  return true;
}

}  // namespace

bool ReadRoadLevel(const std::string& path, const BlockSheet& sheet, RoadLevel* level) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  LevelReader in{sheet, level, {}, {}, std::vector<int>(kMapColumns * kMapRows, 0)};
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    bool ok = true;
    if (words[0] == "legend") {
      ok = ReadLegend(reader, {}, &in.legend);
    } else if (words[0] == "rows") {
      ok = ReadRows(in, reader, words);
    } else if (words[0] == "stamp") {
      ok = ReadStamp(in, reader, words);
    } else if (words[0] == "put") {
      ok = ReadPut(in, reader, words);
    } else {
      ok = reader.Fail("expected 'legend', 'rows', 'stamp' or 'put'");
    }
    if (!ok) return false;
  }
  if (!CheckArrowsAndStart(in, reader)) return false;
  for (const FigureRecord& figure : FigureTable) {
    if (!CheckFigure(in, reader, figure)) return false;
  }
  return true;
}
