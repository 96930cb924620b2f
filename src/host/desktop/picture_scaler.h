// Sharp scaling of the PC's picture into a window's 4:3 area: the same result
// as enlarging it by whole pixels (nearest neighbour) to a multiple that
// covers the area and then shrinking that smoothly (linear) to the area, done
// in one pass so that no enlarged picture is ever drawn. Each axis has its own
// multiple, so an axis the area fills exactly stays plain pixel repetition,
// and only the output pixels that straddle a source pixel edge are blended.
// Every output pixel is written once, four at a time.
#pragma once

#include <cstdint>
#include <vector>

// One output column or row: a blend of two source columns or rows.
struct ScaleTap {
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t weight = 0;  // of second, 0..255; 0 is first alone
};

// A stretch of one output line: count copies of one source pixel, or (with a
// weight) one blend of two neighbours.
struct ScaleSpan {
  uint16_t first = 0;
  uint16_t second = 0;
  uint16_t weight = 0;
  uint16_t count = 0;
};

struct ScaleTables {
  int sourceWidth = 0;
  int sourceHeight = 0;
  int width = 0;  // of the area
  int height = 0;
  std::vector<ScaleTap> columns;  // one per output column
  std::vector<ScaleTap> rows;     // one per output row
  std::vector<ScaleSpan> spans;   // the columns, joined into runs
  int repeat = 0;  // every source column repeated this often across (0: the spans vary)
};

// factorX, factorY: the whole multiples of the enlargement (see SharpScaleFactor).
ScaleTables MakeScaleTables(int sourceWidth, int sourceHeight, int width, int height, int factorX,
                            int factorY);

// Output rows first .. first + count - 1.
struct RowBand {
  int first = 0;
  int count = 0;
};

class PictureScaler {
 public:
  // source: sourceWidth x sourceHeight pixels, already in the output's 32-bit
  // layout; out: the area's top-left pixel, pitch in pixels. changedLines:
  // per source line, nonzero when it changed since out was last drawn from
  // source (nullptr: draw everything); rows made only of unchanged lines are
  // left as they are.
  void Scale(const uint32_t* source, const ScaleTables& tables, uint32_t* out, int pitch,
             const uint8_t* changedLines = nullptr);
  // The rows the last Scale drew.
  const std::vector<RowBand>& drawnBands() const { return bands_; }

 private:
  // Source line y scaled across, keeping line keep if it is at hand.
  const uint32_t* Line(const uint32_t* source, const ScaleTables& tables, int y, int keep);
  const uint32_t* BlendedRow(const uint32_t* source, const ScaleTables& tables,
                             const ScaleTap& tap);

  // The two source lines last scaled across (an output row needs at most two).
  std::vector<uint32_t> lines_[2];
  int lineOf_[2] = {-1, -1};
  std::vector<uint32_t> sourceBlend_;  // two source lines blended, before they are scaled across
  std::vector<uint32_t> blended_;      // a row blended from two lines, before it goes out
  std::vector<RowBand> bands_;
};
