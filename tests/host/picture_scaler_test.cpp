#include "host/picture_scaler.h"

#include <gtest/gtest.h>

#include <set>

#include "host/window_geometry.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Every source pixel different from its neighbours.
std::vector<uint8_t> Pattern() {
  std::vector<uint8_t> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &rgb[(y * kWidth + x) * 3];
      p[0] = static_cast<uint8_t>(x * 7 + y * 3);
      p[1] = static_cast<uint8_t>(y * 11 + x);
      p[2] = static_cast<uint8_t>((x ^ y) * 5);
    }
  }
  return rgb;
}

uint32_t SourcePixel(const std::vector<uint8_t>& rgb, int x, int y) {
  const uint8_t* p = &rgb[(y * kWidth + x) * 3];
  return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
}

std::vector<uint32_t> ScaleInto(int width, int height, const std::vector<uint8_t>& rgb,
                                PixelLayout layout = {}) {
  PictureRect area{0, 0, width, height};
  ScaleTables tables = MakeScaleTables(width, height, SharpScaleFactor(area, 16));
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0xDEADBEEF);
  PictureScaler scaler;
  scaler.Scale(rgb.data(), tables, layout, out.data(), width);
  return out;
}

TEST(PictureScaler, AWholeMultipleIsPlainPixelRepetition) {
  const auto rgb = Pattern();
  const auto out = ScaleInto(960, 600, rgb);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 960; ++x) {
      ASSERT_EQ(out[y * 960 + x], SourcePixel(rgb, x / 3, y / 3)) << x << "," << y;
    }
  }
}

TEST(PictureScaler, AtFourToThreeOnlyPixelEdgesAreBlended) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{960, 720}, Size{320, 240}, Size{1440, 1080}, Size{1000, 750}}) {
    PictureRect area{0, 0, size.width, size.height};
    ScaleTables tables = MakeScaleTables(size.width, size.height, SharpScaleFactor(area, 16));
    for (const auto* taps : {&tables.columns, &tables.rows}) {
      const int sources = taps == &tables.columns ? kWidth : kHeight;
      std::set<int> covered;
      int blended = 0;
      for (size_t i = 0; i < taps->size(); ++i) {
        const ScaleTap& tap = (*taps)[i];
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
      EXPECT_LT(blended, sources) << "at most one blended pixel per edge";
    }
  }
}

TEST(PictureScaler, BlendsLieBetweenTheTwoNeighboursAndRespectTheLayout) {
  std::vector<uint8_t> rgb(kWidth * kHeight * 3, 0);
  for (int y = 1; y < kHeight; y += 2) {  // lines alternate black and red-blue
    for (int x = 0; x < kWidth; ++x) {
      rgb[(y * kWidth + x) * 3 + 0] = 240;
      rgb[(y * kWidth + x) * 3 + 2] = 16;
    }
  }
  const PixelLayout layout{24, 16, 8};
  const auto out = ScaleInto(960, 720, rgb, layout);
  std::set<uint32_t> reds;
  for (int y = 0; y < 720; ++y) {  // 3.6 output lines to a source line
    const uint32_t pixel = out[y * 960 + 500];
    const uint32_t red = pixel >> 24, green = (pixel >> 16) & 0xFF, blue = (pixel >> 8) & 0xFF;
    EXPECT_EQ(pixel & 0xFF, 0u);
    EXPECT_EQ(green, 0u);
    EXPECT_LE(red, 240u);
    EXPECT_NEAR(static_cast<double>(blue), red / 15.0, 1.0) << "both channels blended alike";
    reds.insert(red);
  }
  EXPECT_TRUE(reds.count(0) && reds.count(240)) << "pure pixels remain";
  EXPECT_GT(reds.size(), 2u) << "edges are smoothed";
}

// The text mode's picture goes through the same scaler at its own size.
TEST(PictureScaler, TheTextPictureIsScaledAtItsOwnSize) {
  constexpr int kTextWidth = 720, kTextHeight = 400;
  std::vector<uint8_t> rgb(kTextWidth * kTextHeight * 3);
  for (int y = 0; y < kTextHeight; ++y) {
    for (int x = 0; x < kTextWidth; ++x) {
      uint8_t* p = &rgb[(y * kTextWidth + x) * 3];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(x >> 8 | y << 2);
      p[2] = static_cast<uint8_t>(y);
    }
  }
  auto source = [&](int x, int y) {
    const uint8_t* p = &rgb[(y * kTextWidth + x) * 3];
    return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
  };
  // Twice the size is plain repetition.
  PictureRect twice{0, 0, 1440, 800};
  ScaleTables tables = MakeScaleTables(1440, 800, SharpScaleFactor(twice, 16, kTextWidth, kTextHeight),
                                       kTextWidth, kTextHeight);
  std::vector<uint32_t> out(1440 * 800);
  PictureScaler scaler;
  scaler.Scale(rgb.data(), tables, PixelLayout{}, out.data(), 1440);
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1440; ++x) ASSERT_EQ(out[y * 1440 + x], source(x / 2, y / 2)) << x << "," << y;
  }
  // At 4:3 every source column and line is still there, the last ones too.
  tables = MakeScaleTables(960, 720, SharpScaleFactor({0, 0, 960, 720}, 16, kTextWidth, kTextHeight),
                           kTextWidth, kTextHeight);
  std::set<int> columns, rows;
  for (const ScaleTap& tap : tables.columns) columns.insert(tap.first);
  for (const ScaleTap& tap : tables.rows) rows.insert(tap.first);
  EXPECT_EQ(static_cast<int>(columns.size()), kTextWidth);
  EXPECT_EQ(static_cast<int>(rows.size()), kTextHeight);
  std::vector<uint32_t> fitted(960 * 720);
  scaler.Scale(rgb.data(), tables, PixelLayout{}, fitted.data(), 960);
  EXPECT_EQ(fitted[719 * 960 + 959], source(719, 399));
}

}  // namespace
