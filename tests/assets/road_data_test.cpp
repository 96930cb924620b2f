// The road's data as the game reads it: sizes, the level's rules, and the
// colours the ride depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "assets/road_files.h"
#include "platform/pc.h"
#include "ride/motion.h"
#include "ride/road_objects.h"

using namespace road_files;

namespace {

// Each test gets a fresh fixture with its own copy of the three files. The helpers index these
// bytes without bounds checks, so callers keep rows, columns and colours in range.
class RoadData : public ::testing::Test {
 protected:
  // A failed size check here keeps the test body from running, so no helper reads past a short
  // file.
  void SetUp() override {
    picture = ReadBytes(DataPath("BLOCKS.PIC"));
    level = ReadBytes(DataPath("DIE_ZEPO.LEV"));
    ASSERT_EQ(picture.size(), 64000u);
    ASSERT_EQ(level.size(), 23537u);
  }
  // One byte per cell, row after row behind the header.
  int Cell(int row, int column) const { return level[kHeader + row * kColumns + column]; }
  // Whether any pixel of the world rectangle, as the renderer draws it, is a crash colour.
  bool RectTouchesCrash(int left, int top, int right, int bottom, std::string* where) const {
    // All four edges are inclusive. Only x is clipped to the screen's 0..319; top and bottom must
    // lie inside the level.
    for (int y = top; y <= bottom; ++y) {
      for (int x = std::max(left, 0); x <= std::min(right, 319); ++x) {
        // The quotients pick the cell and the remainders the pixel in its block: x 207 is column
        // 12, pixel 15.
        int block = Cell(y / 16, x / 16);
        int colour = BlockPixel(picture, block, x % 16, y % 16);
        if (IsCrashColour(colour)) {
          *where = "x " + std::to_string(x) + " y " + std::to_string(y) + " block " +
                   std::to_string(block) + " colour " + std::to_string(colour);
          // The first hit ends the search; where is written only in this case.
          return true;
        }
      }
    }
    return false;
  }
  // The middle brightness of a block's pixels, so that a line of paint or a
  // drain on one side of it does not count.
  int MedianBrightness(int block) const {
    std::vector<int> values;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) values.push_back(Brightness(BlockPixel(picture, block, x, y)));
    }
    // Only the element at index 128 of the 256 need be in its sorted place, the upper of the two
    // middle values.
    std::nth_element(values.begin(), values.begin() + 128, values.end());
    return values[128];
  }
  // Cobbles and gravel beside an arrow are another surface, not the asphalt.
  bool HasRoughColour(int block) const {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (IsRoughColour(BlockPixel(picture, block, x, y))) return true;
      }
    }
    return false;
  }
  int Brightness(int colour) const {
    // The palette starts at colour 48 with three bytes per colour: 210 begins at byte 486, and 255
    // ends the 624 bytes. A colour below 48 would point before the array.
    const uint8_t* rgb = &palette[(colour - 48) * 3];
    // The weights add up to 1000, so the result stays on the scale of the palette's components.
    return (299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]) / 1000;
  }
  // The palette is read when the fixture is constructed, before SetUp, which does not check its
  // size.
  std::vector<uint8_t> picture, level, palette = ReadBytes(DataPath("BLOCKS.PAL"));
};

// The first rows of the ride teach the steering: the road between the kerbs
// holds nothing to crash into, and no figure of the table stands there.
constexpr int kLearningStretchEnd = 1110;
// Pixels 80 to 239, which are columns 5 to 14.
constexpr int kRoadLeft = 5 * 16, kRoadRight = 15 * 16 - 1;  // between the kerbs

TEST(RoadFiles, HaveTheirExactSizes) {
  EXPECT_EQ(ReadBytes(DataPath("BLOCKS.PAL")).size(), 624u);
  EXPECT_EQ(ReadBytes(DataPath("BLOCKS.PIC")).size(), 64000u);
  EXPECT_EQ(ReadBytes(DataPath("DIE_ZEPO.LEV")).size(), 23537u);
}

TEST_F(RoadData, BlocksUseOnlyRoadColoursAndTheRestOfThePictureIsBlank) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Twenty blocks stand side by side. The 224 blocks fill eleven rows and four places of the
      // twelfth, so the blank part begins at x 64, y 176. The last eight lines give numbers from
      // 240 up and count as blank too.
      int block = y / 16 * 20 + x / 16;
      int colour = picture[y * 320 + x];
      if (block < 224) {
        // Brightness relies on this lower bound when it indexes the palette.
        ASSERT_GE(colour, 48) << "block " << block << " at " << x % 16 << "," << y % 16;
      } else {
        ASSERT_EQ(colour, 0) << "outside the blocks at " << x << "," << y;
      }
    }
  }
}

TEST_F(RoadData, ArrowColoursAppearOnlyInTheirArrowsOverThePlainRoad) {
  int arrowPixels[2] = {0, 0};
  for (int block = 0; block < 224; ++block) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        int colour = BlockPixel(picture, block, x, y);
        if (colour == 210) {
          ASSERT_EQ(block, 42) << "colour 210 at " << x << "," << y;
        }
        if (colour == 211) {
          ASSERT_EQ(block, 43) << "colour 211 at " << x << "," << y;
        }
        // Outside its arrow the block must equal block 20 pixel for pixel, so putting block 20 in
        // its place changes nothing but the arrow.
        if (block == 42 || block == 43) {
          bool arrow = colour == (block == 42 ? 210 : 211);
          arrowPixels[block - 42] += arrow;
          if (!arrow) {
            ASSERT_EQ(colour, BlockPixel(picture, 20, x, y))
                << "block " << block << " is not block 20 at " << x << "," << y;
          }
        }
      }
    }
  }
  // Without a minimum, a block with no arrow at all would pass the comparisons above.
  EXPECT_GE(arrowPixels[0], 40);
  EXPECT_GE(arrowPixels[1], 40);
}

TEST_F(RoadData, ArrowsOutshineTheRoadTheyLieOn) {
  ASSERT_EQ(palette.size(), 624u);
  auto brightness = [&](int colour) {
    const uint8_t* rgb = &palette[(colour - 48) * 3];
    return 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2];
  };
  int road = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) road = std::max(road, brightness(BlockPixel(picture, 20, x, y)));
  }
  EXPECT_GT(brightness(210), 2 * road);
  EXPECT_GT(brightness(211), 2 * road);
}

TEST_F(RoadData, DeliveredArrowBecomesPlainRoadWithoutCrashOrRoughColours) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int colour = BlockPixel(picture, 20, x, y);
      EXPECT_FALSE(IsCrashColour(colour) || IsRoughColour(colour)) << x << "," << y;
    }
  }
}

TEST_F(RoadData, EveryArrowHasItsMarkerAndNoCodeIsPastTheBlocks) {
  int arrows = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      int code = Cell(row, column);
      ASSERT_LT(code, 224) << "row " << row << " column " << column;
      if (code != 42 && code != 43) continue;
      ++arrows;
      int step = code == 42 ? 1 : -1;
      int marker = code == 42 ? 222 : 162;
      bool found = false;
      for (int c = column + step; c >= 0 && c < kColumns; c += step)
        found |= Cell(row, c) == marker;
      EXPECT_TRUE(found) << "arrow " << code << " at row " << row << " column " << column;
    }
  }
  EXPECT_GE(arrows, 60);
  EXPECT_LE(arrows, 90);
}

TEST_F(RoadData, SubscribersDoorsStandBesideTheRoadOnTheirSide) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      int code = Cell(row, column);
      if (code == 162) {
        EXPECT_LT(column, 5) << "left door at row " << row;
      } else if (code == 222) {
        EXPECT_GT(column, 14) << "right door at row " << row;
      }
    }
  }
}

TEST_F(RoadData, TheRiderStartsOnOpenRoad) {
  // The first screen shows rows 1163..1175; the rider starts at x 160 and
  // has three blocks to either side before anything solid (cars may park
  // beyond that).
  std::string where;
  // Pixels 112 to 207 are columns 7 to 12, three blocks on each side of x 160.
  EXPECT_FALSE(RectTouchesCrash(112, 1163 * 16, 207, 1176 * 16 - 1, &where)) << where;
  for (int row = 1163; row < kRows; ++row) {
    // One column wider on each side than the rectangle checked for crash colours.
    for (int column = 6; column <= 13; ++column) {
      int code = Cell(row, column);
      EXPECT_TRUE(code != 42 && code != 43) << "an arrow at the start, row " << row;
    }
  }
}

TEST_F(RoadData, TheLearningStretchHasNothingToCrashIntoOnTheRoad) {
  std::string where;
  EXPECT_FALSE(
      RectTouchesCrash(kRoadLeft, kLearningStretchEnd * 16, kRoadRight, kRows * 16 - 1, &where))
      << where;
  for (const FigureRecord& figure : FigureTable) {
    EXPECT_LT(figure.row, kLearningStretchEnd) << "a figure at row " << figure.row;
  }
  int arrows = 0;
  for (int row = kLearningStretchEnd; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      arrows += Cell(row, column) == 42 || Cell(row, column) == 43;
    }
  }
  EXPECT_GE(arrows, 3);
}

// An arrow draws the rider over to it. A player who reacts in 0.3 s and
// decides every 0.35 s rides on, still leaning, for that long before steering
// back: from the row before the arrow to as far as the road comes in that
// time at its stretch's speed, nothing standing lies within a block of it.
constexpr double kSteerBackSeconds = 0.3 + 0.35;
constexpr int kArrowBerth = 16;         // pixels to either side
constexpr int kRiderRowsBelowTop = 10;  // the rider rides 160 pixels below the top of the screen

// The pixels the road comes down in `seconds` with the rider at `row`, at the
// speed the game aims for there.
int RoadPixelsIn(double seconds, int row) {
  const int32_t roadPosition = (row - kRiderRowsBelowTop) * 32 * 64;
  const int speed = TargetSpeedAt(roadPosition);
  return static_cast<int>(speed / 128.0 * pc::kFramesPerSecond * seconds);
}

TEST_F(RoadData, ArrowsLeaveRoomToSteerBackBeforeAnythingStanding) {
  int arrows = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (Cell(row, column) != 42 && Cell(row, column) != 43) continue;
      ++arrows;
      std::string where;
      EXPECT_FALSE(RectTouchesCrash(column * 16 - kArrowBerth,
                                    row * 16 - RoadPixelsIn(kSteerBackSeconds, row),
                                    column * 16 + 15 + kArrowBerth, row * 16 + 31, &where))
          << "the arrow at row " << row << " column " << column << ": " << where;
    }
  }
  EXPECT_GE(arrows, 60);
}

TEST_F(RoadData, ThePlainRoadUnderEveryArrowMatchesTheAsphaltAroundIt) {
  const int plain = MedianBrightness(20);
  const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  // The first and last rows are left out because the neighbours above and below are read too.
  for (int row = 1; row + 1 < kRows; ++row) {
    for (int column = 5; column <= 14; ++column) {
      if (Cell(row, column) != 42 && Cell(row, column) != 43) continue;
      for (const auto& step : kNeighbours) {
        const int c = column + step[0];
        const int block = Cell(row + step[1], c);
        // Neighbours beyond the kerbs, other arrows and rough surfaces are no measure of the
        // asphalt. Column 4 or 15 is read before this test, which is harmless as it is still
        // inside the row.
        if (c < 5 || c > 14 || block == 42 || block == 43 || HasRoughColour(block)) continue;
        EXPECT_NEAR(MedianBrightness(block), plain, 6)
            << "block " << block << " beside the arrow at row " << row << " column " << column;
      }
    }
  }
}

// What lies in the road and may be ridden over is drawn flat: its pixels stay
// within the shades of the asphalt's own grain, without the dark rings and
// bright reflections that would make a cover or a puddle look like an obstacle.
TEST_F(RoadData, CoversDrainsPuddlesAndPatchesLieFlatInTheRoad) {
  constexpr int kFlatBlocks[] = {1, 3, 8, 9, 10, 11, 12, 13, 18};
  auto range = [&](int block) {
    // Starts inverted, so that the first pixel sets both ends.
    std::pair<int, int> shades{255, 0};
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const int brightness = Brightness(BlockPixel(picture, block, x, y));
        shades.first = std::min(shades.first, brightness);
        shades.second = std::max(shades.second, brightness);
      }
    }
    return shades;
  };
  const std::pair<int, int> asphalt = range(20);
  for (int block : kFlatBlocks) {
    const std::pair<int, int> shades = range(block);
    // Only the extremes count: a single pixel darker than the darkest of block 20 fails the block.
    EXPECT_GE(shades.first, asphalt.first) << "block " << block << " is darker than the road";
    EXPECT_LE(shades.second, asphalt.second) << "block " << block << " is brighter than the road";
  }
}

TEST_F(RoadData, FiguresStandAndSendTheirObjectsOverOpenGround) {
  for (const FigureRecord& figure : FigureTable) {
    std::string where;
    int top = figure.row * 16;
    // The figure's box is 20 pixels square, with its top at the start of its row.
    EXPECT_FALSE(RectTouchesCrash(figure.x, top, figure.x + 19, top + 19, &where))
        << "figure at " << figure.x << "," << figure.row << ": " << where;
    // A figure with no velocity sends nothing across.
    if (figure.velocity == 0) continue;
    // The object starts 16 pixels from the figure on the side it moves to and sweeps to that
    // screen edge. For a figure at x 100 the checked strip is 116 to 319 going right, or 0 to 99
    // going left, where the start is 84 and the object's own 16 pixels are included.
    int start = figure.velocity > 0 ? figure.x + 16 : figure.x - 16;
    int left = figure.velocity > 0 ? start : 0;
    int right = figure.velocity > 0 ? 319 : start + 15;
    // The strip is 16 lines high, starting three lines below the figure's top.
    EXPECT_FALSE(RectTouchesCrash(left, top + 3, right, top + 18, &where))
        << "crossing object of the figure at " << figure.x << "," << figure.row << ": " << where;
  }
}

}  // namespace
