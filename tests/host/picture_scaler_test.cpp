/*
 * Compares PictureScaler's output with a slow pixel-by-pixel calculation from the same
 * ScaleTables. The tables hold one tap per output column and row: two source positions and a
 * weight between them. Pattern supplies the source, SharpTables the taps, ScaleInto runs the
 * scaler, and Expected works out what a pixel should be. Other tests look at the taps themselves,
 * or reuse one scaler and one output buffer to see which rows are drawn again when only some
 * source lines changed.
 */
#include "host/desktop/picture_scaler.h"

#include <gtest/gtest.h>

#include <set>

#include "host/desktop/window_geometry.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Pattern leaves the top byte at 0, and so do blends of its pixels, so this value cannot be
// mistaken for a drawn one.
constexpr uint32_t kUntouched = 0xDEADBEEF;

// Every source pixel different from its neighbours.
std::vector<uint32_t> Pattern(int width = kWidth, int height = kHeight) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The cast wraps the sum at 256 and keeps a channel from spilling into the next one.
      const uint32_t red = static_cast<uint8_t>(x * 7 + y * 3);
      const uint32_t green = static_cast<uint8_t>(y * 11 + x);
      const uint32_t blue = static_cast<uint8_t>((x ^ y) * 5);
      pixels[static_cast<size_t>(y) * width + x] = red << 16 | green << 8 | blue;
    }
  }
  return pixels;
}

// The scale factor is worked out for each axis by itself, so one axis can be a whole multiple
// while the other needs blending.
ScaleTables SharpTables(int sourceWidth, int sourceHeight, int width, int height) {
  return MakeScaleTables(sourceWidth, sourceHeight, width, height,
                         SharpScaleFactor(width, sourceWidth, 16),
                         SharpScaleFactor(height, sourceHeight, 16));
}

// The area scaled into an output wider than it by margin pixels a row, so
// that a store past the area's edge shows.
std::vector<uint32_t> ScaleInto(const ScaleTables& tables, const std::vector<uint32_t>& source,
                                int margin = 0) {
  const int pitch = tables.width + margin;
  // The extra margin at the end lies behind the last full row and catches a store past the whole
  // picture.
  std::vector<uint32_t> out(static_cast<size_t>(pitch) * tables.height + margin, kUntouched);
  // A fresh scaler has no earlier picture to build on, so the whole area must be drawn.
  PictureScaler scaler;
  scaler.Scale(source.data(), tables, out.data(), pitch);
  return out;
}

// The blend the taps describe, one channel at a time.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t ca = (a >> shift) & 0xFF;
    const uint32_t cb = (b >> shift) & 0xFF;
    // The weight is the second pixel's share in 256ths. With 240, 0 and weight 64 the result is
    // 240 * 192 >> 8 = 180. The shares add up to 256, so a channel stays within 255. The shift
    // rounds down, and the scaler has to do the same to match exactly.
    mixed |= ((ca * (256 - weight) + cb * weight) >> 8) << shift;
  }
  return mixed;
}

uint32_t Across(const std::vector<uint32_t>& source, const ScaleTables& tables, int x, int y) {
  const ScaleTap& tap = tables.columns[x];
  const uint32_t* line = &source[static_cast<size_t>(y) * tables.sourceWidth];
  // With weight 0 the second position is not read, so only the first one has to be valid.
  return tap.weight == 0 ? line[tap.first] : Mix(line[tap.first], line[tap.second], tap.weight);
}

uint32_t Expected(const std::vector<uint32_t>& source, const ScaleTables& tables, int x, int y) {
  const ScaleTap& tap = tables.rows[y];
  // Columns are blended before rows. Both steps round down, so the other order could differ in the
  // last bit and fail the exact comparison.
  const uint32_t first = Across(source, tables, x, tap.first);
  return tap.weight == 0 ? first : Mix(first, Across(source, tables, x, tap.second), tap.weight);
}

TEST(PictureScaler, AWholeMultipleIsPlainPixelRepetition) {
  const auto source = Pattern();
  // 960 / 320 and 600 / 200 are both 3, so output column 5 must show source column 1 unchanged.
  const ScaleTables tables = SharpTables(kWidth, kHeight, 960, 600);
  const auto out = ScaleInto(tables, source);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      ASSERT_EQ(out[y * 960 + x], source[(y / 3) * kWidth + x / 3]) << x << "," << y;
    }
  }
}

TEST(PictureScaler, EveryAreaPixelIsTheTapsBlendAndNothingOutsideIsTouched) {
  struct Size {
    int sourceWidth, sourceHeight, width, height;
  };
  // The mix covers whole multiples across with 3.6 or 2.4 rows to a line, fractions on both axes,
  // a barely enlarged and a shrunk picture, and another source size.
  const Size sizes[] = {
      {320, 200, 960, 720},                        // the window as it opens: three times across
      {320, 200, 640, 480},                        // twice across
      {320, 200, 2880, 2160},                      // 4K full screen
      {320, 200, 1000, 750},                       // a window dragged to an odd size
      {320, 200, 321, 241},   {320, 200, 13, 10},  // smaller than the picture
      {720, 400, 1600, 1200},                      // a text mode picture
  };
  for (const Size& size : sizes) {
    const auto source = Pattern(size.sourceWidth, size.sourceHeight);
    const ScaleTables tables =
        SharpTables(size.sourceWidth, size.sourceHeight, size.width, size.height);
    const int margin = 5;
    const auto out = ScaleInto(tables, source, margin);
    const int pitch = size.width + margin;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < pitch; ++x) {
        // Columns from the area's width on belong to the margin and must still hold the fill
        // value.
        const uint32_t expected = x < size.width ? Expected(source, tables, x, y) : kUntouched;
        ASSERT_EQ(out[static_cast<size_t>(y) * pitch + x], expected)
            << x << "," << y << " in " << size.width << "x" << size.height;
      }
    }
    EXPECT_EQ(out.back(), kUntouched);
  }
}

TEST(PictureScaler, OnlyPixelEdgesAreBlendedAndAnExactAxisNotAtAll) {
  struct Size {
    int width, height, blendedColumns, blendedRows;  // -1: some, fewer than the pixels
  };
  const Size sizes[] = {{960, 720, 0, -1},    {2880, 2160, 0, -1}, {320, 240, 0, -1},
                        {1440, 1080, -1, -1}, {1000, 750, -1, -1}, {1280, 800, 0, 0}};
  for (const Size& size : sizes) {
    const ScaleTables tables = SharpTables(kWidth, kHeight, size.width, size.height);
    // The same checks run on both axes; comparing the pointer tells which one is at hand and which
    // counts apply.
    for (const auto* taps : {&tables.columns, &tables.rows}) {
      const bool columns = taps == &tables.columns;
      const int sources = columns ? kWidth : kHeight;
      std::set<int> covered;
      int blended = 0;
      for (size_t i = 0; i < taps->size(); ++i) {
        const ScaleTap& tap = (*taps)[i];
        // Only the first position counts as covering a source pixel, which is stricter than
        // finding it somewhere in a blend.
        covered.insert(tap.first);
        if (tap.weight != 0) {
          ++blended;
          EXPECT_EQ(tap.second, tap.first + 1) << "a blend joins neighbours";
          EXPECT_LT(tap.weight, 256);
        }
        if (i > 0) {
          EXPECT_GE(tap.first, (*taps)[i - 1].first) << "in order";
        }
      }
      EXPECT_EQ(static_cast<int>(covered.size()), sources) << "no source pixel lost";
      const int expected = columns ? size.blendedColumns : size.blendedRows;
      if (expected >= 0) {
        EXPECT_EQ(blended, expected)
            << size.width << "x" << size.height << (columns ? " across" : " down");
      } else {
        EXPECT_GT(blended, 0) << size.width << "x" << size.height;
        // 320 source columns have 319 inner edges, so at most one blended pixel per edge stays
        // below the number of sources.
        EXPECT_LT(blended, sources) << "at most one blended pixel per edge";
      }
    }
  }
}

TEST(PictureScaler, BlendsLieBetweenTheTwoNeighboursInAnyLayout) {
  std::vector<uint32_t> source(kWidth * kHeight, 0);
  for (int y = 1; y < kHeight; y += 2) {  // lines alternate black and red-blue, red on top
    // The top byte is in use here, unlike in Pattern, so a scaler that skips or clears it fails.
    // The channels 240 and 16 stand at 15 to 1, and a blend with black keeps that ratio.
    for (int x = 0; x < kWidth; ++x) source[y * kWidth + x] = 240u << 24 | 16u << 8;
  }
  const ScaleTables tables = SharpTables(kWidth, kHeight, 960, 720);
  const auto out = ScaleInto(tables, source);
  std::set<uint32_t> reds;
  for (int y = 0; y < 720; ++y) {  // 3.6 output lines to a source line
    // Pixels within a source line are alike, so one column stands for the whole row.
    const uint32_t pixel = out[y * 960 + 500];
    const uint32_t red = pixel >> 24, green = (pixel >> 16) & 0xFF, blue = (pixel >> 8) & 0xFF;
    EXPECT_EQ(pixel & 0xFF, 0u);
    EXPECT_EQ(green, 0u);
    EXPECT_LE(red, 240u);
    // Both channels are rounded down separately, which can shift them against each other by less
    // than 1.
    EXPECT_NEAR(static_cast<double>(blue), red / 15.0, 1.0) << "both channels blended alike";
    reds.insert(red);
  }
  EXPECT_TRUE(reds.count(0) && reds.count(240)) << "pure pixels remain";
  EXPECT_GT(reds.size(), 2u) << "edges are smoothed";
}

// The text mode's picture goes through the same scaler at its own size.
TEST(PictureScaler, TheTextPictureIsScaledAtItsOwnSize) {
  constexpr int kTextWidth = 720, kTextHeight = 400;
  const auto source = Pattern(kTextWidth, kTextHeight);
  // Twice the size is plain repetition.
  ScaleTables tables = SharpTables(kTextWidth, kTextHeight, 1440, 800);
  const auto out = ScaleInto(tables, source);
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1440; ++x) {
      ASSERT_EQ(out[y * 1440 + x], source[(y / 2) * kTextWidth + x / 2]) << x << "," << y;
    }
  }
  // At 4:3 every source column and line is still there, the last ones too.
  tables = SharpTables(kTextWidth, kTextHeight, 960, 720);
  std::set<int> columns, rows;
  for (const ScaleTap& tap : tables.columns) columns.insert(tap.first);
  for (const ScaleTap& tap : tables.rows) rows.insert(tap.first);
  EXPECT_EQ(static_cast<int>(columns.size()), kTextWidth);
  EXPECT_EQ(static_cast<int>(rows.size()), kTextHeight);
  const auto fitted = ScaleInto(tables, source);
  // The bottom right corner must be the last source pixel itself, not a blend.
  EXPECT_EQ(fitted[719 * 960 + 959], source[399 * kTextWidth + 719]);
}

}  // namespace

namespace {

TEST(PictureScaler, OnlyTheRowsOfChangedLinesAreDrawnAgain) {
  const auto before = Pattern();
  auto after = before;
  // The first and last line test the ends; the neighbours 57 and 58 can share a blended row, which
  // still has to be drawn.
  const std::set<int> changed = {0, 57, 58, 199};
  std::vector<uint8_t> changedLines(kHeight, 0);
  for (int y : changed) {
    changedLines[y] = 1;
    // Flipping all the colour bits changes each pixel of the line, so a row that is wrongly left
    // out shows.
    for (int x = 0; x < kWidth; ++x) after[y * kWidth + x] ^= 0x00FFFFFF;
  }
  const ScaleTables tables = SharpTables(kWidth, kHeight, 960, 720);
  PictureScaler scaler;
  std::vector<uint32_t> out(960 * 720, kUntouched);
  // Without a list of changed lines the whole area is drawn, reported as one band of 720 rows. It
  // also fills the buffer that the second call relies on.
  scaler.Scale(before.data(), tables, out.data(), 960);
  ASSERT_EQ(scaler.drawnBands().size(), 1u);
  EXPECT_EQ(scaler.drawnBands()[0].count, 720);
  // Scaler, tables and buffer must be those of the first call, because rows that are not drawn
  // again keep what it left there.
  scaler.Scale(after.data(), tables, out.data(), 960, changedLines.data());
  std::set<int> drawn;
  for (const RowBand& band : scaler.drawnBands()) {
    for (int y = band.first; y < band.first + band.count; ++y) drawn.insert(y);
  }
  for (int y = 0; y < 720; ++y) {
    const ScaleTap& tap = tables.rows[y];
    // A row depends on its second line only if the weight is not 0; otherwise a change there must
    // not cause a redraw.
    const bool touches = changed.count(tap.first) || (tap.weight != 0 && changed.count(tap.second));
    EXPECT_EQ(drawn.count(y) == 1, touches) << "row " << y;
    for (int x = 0; x < 960; x += 7) {
      // Holds for skipped rows too, since their source lines are the same before and after.
      // Looking at one column in seven keeps the loop short.
      ASSERT_EQ(out[y * 960 + x], Expected(after, tables, x, y)) << x << "," << y;
    }
  }
}

}  // namespace
