// The compiled images and the info file as the asset compiler made them, held
// against what the game demands of every image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screens/text_output.h"
#include "sprites/compiled_images.h"
#include "sprites/sprite_info.h"
#include "support/file_bytes.h"

namespace {

// Brings in the data files as the build wrote them to disk. The compiled pixels, by contrast, are
// read from the tables linked into this test.
std::vector<uint8_t> ReadBuiltFile(const char* name) {
  return testing_files::ReadFileBytes(std::string(ZEPO_BUILD_DIR) + "/DATA/" + name);
}

// Records lie 8 bytes apart in sprite order, so sprite 89 starts at byte 712. Nothing here checks
// the range, which is why the tests assert the size of the info file before they call this.
SpriteInfoRecord RecordOf(const std::vector<uint8_t>& info, int number) {
  SpriteInfoRecord record;
  std::memcpy(&record, info.data() + 8 * number, sizeof record);
  return record;
}

// Copies one image's stretch out of the pixel array that all images share. An image with a count
// of 0 gives an empty vector. The number must be that of a compiled sprite.
std::vector<CompiledPixel> PixelsOf(int number) {
  const CompiledImage& image = kCompiledImages[number];
  return std::vector<CompiledPixel>(kCompiledPixels + image.firstPixel,
                                    kCompiledPixels + image.firstPixel + image.pixelCount);
}

// Sensor pixels worked out afresh from the pixel set: the two ends of every
// line and the top of every column.
std::set<std::pair<int, int>> SensorsOf(const std::vector<CompiledPixel>& pixels) {
  std::set<std::pair<int, int>> sensors;
  for (const CompiledPixel& pixel : pixels) {
    // Each pixel counts as an end until another one beats it. The comparisons are strict, so
    // meeting itself in the inner loop changes nothing.
    bool leftmost = true;
    bool rightmost = true;
    bool topmost = true;
    for (const CompiledPixel& other : pixels) {
      if (other.dy == pixel.dy && other.dx < pixel.dx) leftmost = false;
      if (other.dy == pixel.dy && other.dx > pixel.dx) rightmost = false;
      if (other.dx == pixel.dx && other.dy < pixel.dy) topmost = false;
    }
    // One reason is enough, and a pixel with several goes in once. The bottom of a column is no
    // reason: a solid block of 3 x 3 has seven sensors, the six line ends and the middle of the
    // top line, but not the centre or the middle of the bottom line.
    if (leftmost || rightmost || topmost) sensors.insert({pixel.dx, pixel.dy});
  }
  return sensors;
}

// What a run of images, first to last inclusive, must keep to. Columns and lines are measured from
// the image's own origin, and every limit is itself allowed.
struct ImageRule {
  int first, last;
  int leftColumn, rightColumn, topLine, bottomLine;
  bool fillsBox;  // the pixels reach every edge of the box
  int fewestPixels, mostPixels;
  int fewestSensors, mostSensors;  // -1: no sensors
  int lowestColour, highestColour;
};

// The rows cover sprites 0 to 151 without a gap; an image outside them is not looked at by the
// test below. Rows of mirrored images must change together: columns 6..26 of 112 to 115 become 43
// - 26 = 17 to 43 - 6 = 37 for 128 to 131, with the same pixel and sensor counts.
const ImageRule kImageRules[] = {
    {0, 88, 0, 9, 1, 10, false, 0, 42, -1, -1, 33, 39},           // glyphs
    {89, 89, 0, 67, 0, 37, true, 1801, 1801, -1, -1, 32, 47},     // counter plate
    {90, 99, 0, 9, 0, 12, false, 39, 61, -1, -1, 32, 47},         // digits
    {100, 108, 0, 15, 0, 15, true, 256, 256, -1, -1, 32, 47},     // window tiles
    {109, 109, 0, 127, 0, 18, true, 572, 572, -1, -1, 32, 47},    // name field
    {110, 110, 8, 247, 7, 31, true, 2609, 2609, -1, -1, 32, 47},  // HIGHSCORES
    {111, 111, 8, 247, 5, 39, true, 3019, 3019, -1, -1, 32, 47},  // masthead
    {112, 115, 6, 26, 15, 38, false, 136, 139, 54, 55, 8, 31},
    {116, 119, 12, 24, 12, 38, false, 96, 97, 55, 55, 8, 31},
    {120, 123, 20, 23, 4, 38, false, 106, 106, 71, 71, 8, 31},
    {124, 127, 19, 31, 12, 38, false, 96, 97, 55, 55, 8, 31},
    {128, 131, 17, 37, 15, 38, false, 136, 139, 54, 55, 8, 31},
    {132, 135, 0, 27, 2, 30, false, 320, 330, -1, -1, 8, 31},
    {136, 139, 6, 25, 1, 31, false, 273, 300, -1, -1, 8, 31},
    {140, 143, 12, 31, 0, 31, false, 270, 283, -1, -1, 8, 31},
    {144, 147, 18, 37, 1, 31, false, 273, 300, -1, -1, 8, 31},
    {148, 151, 16, 43, 2, 30, false, 320, 330, -1, -1, 8, 31},
};

TEST(CompiledImages, EveryImageKeepsItsBoxCountsColoursAndSensors) {
  std::vector<uint8_t> info = ReadBuiltFile("DIE_ZEPO.INF");
  ASSERT_EQ(info.size(), kSpriteInfoFileSize);
  for (const ImageRule& rule : kImageRules) {
    for (int number = rule.first; number <= rule.last; ++number) {
      SCOPED_TRACE("sprite " + std::to_string(number));
      std::vector<CompiledPixel> pixels = PixelsOf(number);
      int count = static_cast<int>(pixels.size());
      EXPECT_GE(count, rule.fewestPixels);
      EXPECT_LE(count, rule.mostPixels);
      // The row for the glyphs allows 0 pixels because of this one image, so the space gets its
      // own exact check.
      if (number == 31) {
        EXPECT_EQ(count, 0) << "the space draws nothing";
      }
      // The starting values lie at or beyond the ends of the range, so the first pixel sets all
      // four.
      int left = 255, right = -1, top = 255, bottom = -1;
      std::set<std::pair<int, int>> places;
      for (const CompiledPixel& pixel : pixels) {
        left = std::min<int>(left, pixel.dx);
        right = std::max<int>(right, pixel.dx);
        top = std::min<int>(top, pixel.dy);
        bottom = std::max<int>(bottom, pixel.dy);
        EXPECT_GE(pixel.colour, rule.lowestColour);
        EXPECT_LE(pixel.colour, rule.highestColour);
        // The place alone is the key, so a second pixel there fails even if it has another colour.
        EXPECT_TRUE(places.insert({pixel.dx, pixel.dy}).second) << "a place drawn twice";
      }
      // Without pixels the extents still hold their starting values, which would fail the limits.
      if (count > 0) {
        EXPECT_GE(left, rule.leftColumn);
        EXPECT_LE(right, rule.rightColumn);
        EXPECT_GE(top, rule.topLine);
        EXPECT_LE(bottom, rule.bottomLine);
        if (rule.fillsBox) {
          EXPECT_EQ(left, rule.leftColumn);
          EXPECT_EQ(right, rule.rightColumn);
          EXPECT_EQ(top, rule.topLine);
          EXPECT_EQ(bottom, rule.bottomLine);
        }
        // The restore erases a compiled sprite by its record's box.
        SpriteInfoRecord record = RecordOf(info, number);
        // The record's box may be larger than the drawn pixels but not smaller, or the erase would
        // leave some of them standing. Its last column is leftOffset + width - 1: offset 0 and
        // width 68 reach column 67.
        EXPECT_LE(record.leftOffset, left);
        EXPECT_LE(record.topOffset, top);
        EXPECT_GE(record.leftOffset + record.width - 1, right);
        EXPECT_GE(record.topOffset + record.height - 1, bottom);
      }
      std::set<std::pair<int, int>> sensors = SensorsOf(pixels);
      std::set<std::pair<int, int>> flagged;
      for (const CompiledPixel& pixel : pixels) {
        if (pixel.sensor) flagged.insert({pixel.dx, pixel.dy});
      }
      // The stored count is compared with the number of distinct flagged places.
      EXPECT_EQ(kCompiledImages[number].sensorCount, flagged.size());
      if (rule.fewestSensors < 0) {
        EXPECT_TRUE(flagged.empty());
      } else {
        // The sets must match exactly: a missing flag is as wrong as one too many. The limits that
        // follow then catch a changed shape whose flags are consistent in themselves.
        EXPECT_EQ(flagged, sensors);
        EXPECT_GE(static_cast<int>(flagged.size()), rule.fewestSensors);
        EXPECT_LE(static_cast<int>(flagged.size()), rule.mostSensors);
      }
    }
  }
}

TEST(CompiledImages, PixelsComeInDrawingOrder) {
  for (int number = 0; number < kCompiledSpriteCount; ++number) {
    std::vector<CompiledPixel> pixels = PixelsOf(number);
    auto key = [](const CompiledPixel& p) { return std::make_tuple(p.dx % 4, p.dy, p.dx); };
    EXPECT_TRUE(std::is_sorted(
        pixels.begin(), pixels.end(),
        [&](const CompiledPixel& a, const CompiledPixel& b) { return key(a) < key(b); }))
        << "sprite " << number;
  }
}

// Leaning right is leaning left in a mirror, half a pedal turn on.
TEST(CompiledImages, RightLeanIsTheLeftLeanMirrored) {
  // Each layer holds five groups of four pedal phases, 112 to 131 and 132 to 151.
  for (int layer : {112, 132}) {
    // Groups 3 and 4 are held against groups 1 and 0. Group 2, in the middle, has no partner.
    for (int group : {3, 4}) {
      for (int phase = 0; phase < 4; ++phase) {
        int number = layer + 4 * group + phase;
        // For layer 112, group 3 and phase 0 this sets 112 + 12 = 124 against 112 + 4 + 2 = 118,
        // the pair that the sprite sources name as a mirror.
        int model = layer + 4 * (4 - group) + (phase + 2) % 4;
        std::set<std::tuple<int, int, int>> mirrored;
        // The mirror runs over a frame of 44 columns, 0 to 43, so column 12 lands on 31. Places
        // and colours are compared, sensor flags are not.
        for (const CompiledPixel& p : PixelsOf(model)) mirrored.insert({43 - p.dx, p.dy, p.colour});
        std::set<std::tuple<int, int, int>> image;
        for (const CompiledPixel& p : PixelsOf(number)) image.insert({p.dx, p.dy, p.colour});
        EXPECT_EQ(image, mirrored) << "sprite " << number << " against " << model;
      }
    }
  }
}

// Together the nine tiles make a panel in the window colours: fill 47, an
// outer line of 42 with 41 at its corners, an inner line of 45 with 44.
TEST(CompiledImages, WindowTilesMakeTheFramedPanel) {
  for (int tile = 0; tile < 9; ++tile) {
    std::vector<CompiledPixel> pixels = PixelsOf(100 + tile);
    // A full tile of 16 x 16; a hole would otherwise go unnoticed, because the loop visits only
    // pixels that exist.
    ASSERT_EQ(pixels.size(), 256u);
    for (const CompiledPixel& p : pixels) {
      // The tiles run left to right and then down, so tile 5 is the right one of the middle row
      // and its pixels start at x 32, y 16 of the 48 x 48 panel.
      int x = 16 * (tile % 3) + p.dx;
      int y = 16 * (tile / 3) + p.dy;
      // The distance to the nearest edge of the panel: 0 is the outer line, 1 the inner line, and
      // anything more is fill.
      int ring = std::min(std::min(x, y), std::min(47 - x, 47 - y));
      // At a corner both coordinates lie at the ring's distance from an edge. The point (1, 46) is
      // on ring 1 and is a corner, so it must be 44; (1, 20) is on the same ring but only x
      // qualifies, so it must be 45.
      bool corner = (x == ring || 47 - x == ring) && (y == ring || 47 - y == ring);
      int expected = ring == 0 ? (corner ? 41 : 42) : ring == 1 ? (corner ? 44 : 45) : 47;
      EXPECT_EQ(p.colour, expected)
          << "tile " << 100 + tile << " at " << int(p.dx) << "," << int(p.dy);
    }
  }
}

struct GlyphPlace {
  const char* characters;
  int top, bottom;  // the lines the glyph's pixels must stay within
  bool onBaseline;  // its lowest pixel is on line 8
};

// Characters outside ASCII are written as their code page 437 bytes. The first string is split
// before the digits because a hex escape takes in every hex digit that follows it. The space and
// the underscore are left out, as they have checks of their own.
const GlyphPlace kGlyphPlaces[] = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8E\x99\x9A"
     "1234567890",
     1, 8, true},
    {"abcdefhiklmnorstuvwxz\x84\x94\x81\xE1@", 1, 8, true},
    {"gjpqy", 1, 10, false},
    {",()", 1, 10, false},
    {"/", 1, 9, false},
    {"<>'", 1, 3, false},
    {"!?.:+-&{}~", 1, 8, false},
};

TEST(Font, GlyphsSitOnTheirLinesAndFitTheirAdvances) {
  for (const GlyphPlace& place : kGlyphPlaces) {
    for (const char* c = place.characters; *c != 0; ++c) {
      // The position in GlyphOrder is also the sprite number and the index into GlyphWidths, so
      // each character of the table above must occur there.
      int glyph = static_cast<int>(std::strchr(GlyphOrder, *c) - GlyphOrder);
      SCOPED_TRACE(std::string("glyph ") + std::to_string(glyph));
      std::vector<CompiledPixel> pixels = PixelsOf(glyph);
      ASSERT_FALSE(pixels.empty());
      int right = 0, top = 99, bottom = 0;
      for (const CompiledPixel& p : pixels) {
        right = std::max<int>(right, p.dx);
        top = std::min<int>(top, p.dy);
        bottom = std::max<int>(bottom, p.dy);
      }
      // Columns count from 0, so a glyph with an advance of 2 may use columns 0 and 1. A pixel
      // further right would run into the next character.
      EXPECT_LT(right, GlyphWidths[glyph]) << "wider than its advance";
      EXPECT_GE(top, place.top);
      EXPECT_LE(bottom, place.bottom);
      if (place.onBaseline) {
        EXPECT_EQ(bottom, 8);
      }
      if (std::strchr("gjpqy", *c) != nullptr) {
        EXPECT_GE(bottom, 9) << "a descender";
      }
    }
  }
}

// The count and the line are checked here. That the seven pixels stand in seven different columns
// follows from the test above that refuses a place drawn twice.
TEST(Font, UnderscoreIsASevenPixelRuleOnTheBaseline) {
  int glyph = static_cast<int>(std::strchr(GlyphOrder, '_') - GlyphOrder);
  std::vector<CompiledPixel> pixels = PixelsOf(glyph);
  ASSERT_EQ(pixels.size(), 7u);
  for (const CompiledPixel& p : pixels) EXPECT_EQ(p.dy, 8);
}

TEST(SpriteSheet, EverySheetRecordLiesInsideTheSheet) {
  std::vector<uint8_t> sheet = ReadBuiltFile("DIE_ZEPO.SPR");
  std::vector<uint8_t> info = ReadBuiltFile("DIE_ZEPO.INF");
  ASSERT_EQ(info.size(), kSpriteInfoFileSize);
  ASSERT_LE(sheet.size(), kSpriteSheetSize);
  // The numbers from kCompiledSpriteCount on are the sprites whose pixels lie in the sheet.
  for (int number = kCompiledSpriteCount; number < kSpriteCount; ++number) {
    SpriteInfoRecord record = RecordOf(info, number);
    SCOPED_TRACE("sprite " + std::to_string(number));
    EXPECT_GT(record.width * record.height, 0);
    // The sum is the offset just past the sprite's last byte, so it may equal the size of the
    // sheet.
    EXPECT_LE(record.pixelOffset + record.width * record.height, sheet.size());
  }
}

// The game reads the sheet as one file of 47,586 bytes: whatever the sprites
// leave of it is zeros.
TEST(SpriteSheet, TheFileIsTheWholeSheetWithZerosAfterTheLastSprite) {
  std::vector<uint8_t> sheet = ReadBuiltFile("DIE_ZEPO.SPR");
  std::vector<uint8_t> info = ReadBuiltFile("DIE_ZEPO.INF");
  ASSERT_EQ(sheet.size(), 47586u);
  ASSERT_EQ(sheet.size(), kSpriteSheetSize);
  ASSERT_EQ(info.size(), kSpriteInfoFileSize);
  // The furthest end over all the records, so the sprites need not lie in the sheet in the order
  // of their numbers.
  size_t end = 0;
  for (int number = kCompiledSpriteCount; number < kSpriteCount; ++number) {
    SpriteInfoRecord record = RecordOf(info, number);
    end = std::max<size_t>(end, record.pixelOffset + record.width * record.height);
  }
  // At least one byte must be left over, or there would be no tail of zeros to check.
  ASSERT_LT(end, sheet.size());
  EXPECT_NE(sheet[end - 1], 0) << "the last sprite's last pixel ends the drawn part";
  // The tail is all zeros exactly when the number of zeros in it equals its length.
  EXPECT_EQ(std::count(sheet.begin() + end, sheet.end(), 0), static_cast<long>(sheet.size() - end));
}

// Road objects are erased by rectangles of their frame's size, so their pixels
// must stay inside it; animation frames drawn over each other share one box.
struct SheetFrame {
  int first, last;
  int width, height;  // 0: free, but the same for the whole series
};

// Sprites 184 and 193 belong to no series here. A size of 0 asks only that the series agree with
// its first sprite.
const SheetFrame kSheetFrames[] = {
    {152, 159, 16, 16}, {160, 167, 8, 5}, {168, 183, 20, 20},
    {211, 213, 16, 16}, {185, 192, 0, 0}, {194, 210, 0, 0},
};

TEST(SpriteSheet, RoadObjectsStayInTheirFramesAndFramesShareTheirBox) {
  std::vector<uint8_t> info = ReadBuiltFile("DIE_ZEPO.INF");
  ASSERT_EQ(info.size(), kSpriteInfoFileSize);
  for (const SheetFrame& frame : kSheetFrames) {
    SpriteInfoRecord first = RecordOf(info, frame.first);
    for (int number = frame.first; number <= frame.last; ++number) {
      SCOPED_TRACE("sprite " + std::to_string(number));
      SpriteInfoRecord record = RecordOf(info, number);
      if (frame.width > 0) {
        // The margins must make up exactly what the pixel box leaves of the frame: in a frame of
        // 16, an offset of 2 and a width of 12 need a right margin of 2.
        EXPECT_EQ(record.leftOffset + record.width + record.rightMargin, frame.width);
        EXPECT_EQ(record.topOffset + record.height + record.bottomMargin, frame.height);
      } else {
        EXPECT_EQ(record.leftOffset, first.leftOffset);
        EXPECT_EQ(record.topOffset, first.topOffset);
        EXPECT_EQ(record.width, first.width);
        EXPECT_EQ(record.height, first.height);
      }
    }
  }
}

// The ball the children send across the road must be seen in time: every turn
// of it at least ten pixels across, mostly bright, and outlined all round, so
// that no bright pixel touches the road.
TEST(SpriteSheet, TheChildrensBallIsTenPixelsAcrossBrightAndOutlined) {
  constexpr int kFirstBall = 152, kLastBall = 159, kOutline = 1;
  constexpr uint8_t kBright[] = {3, 5, 6, 7};  // skin, red, blue and white of the figures
  std::vector<uint8_t> sheet = ReadBuiltFile("DIE_ZEPO.SPR");
  std::vector<uint8_t> info = ReadBuiltFile("DIE_ZEPO.INF");
  ASSERT_EQ(info.size(), kSpriteInfoFileSize);
  for (int number = kFirstBall; number <= kLastBall; ++number) {
    SCOPED_TRACE("sprite " + std::to_string(number));
    const SpriteInfoRecord record = RecordOf(info, number);
    // Must hold before the pixels are read, since the lookup below indexes the sheet unchecked.
    ASSERT_LE(record.pixelOffset + record.width * record.height, sheet.size());
    auto at = [&](int x, int y) -> int {
      if (x < 0 || y < 0 || x >= record.width || y >= record.height) return 0;
      return sheet[record.pixelOffset + x * record.height + y];  // column by column
    };
    int widest = 0, bright = 0, outline = 0;
    for (int y = 0; y < record.height; ++y) {
      int run = 0;
      for (int x = 0; x < record.width; ++x) {
        // A hole starts the run afresh, so the width is that of one unbroken stretch and two
        // separate pieces do not add up.
        run = at(x, y) != 0 ? run + 1 : 0;
        widest = std::max(widest, run);
        if (at(x, y) == kOutline) ++outline;
        if (std::find(std::begin(kBright), std::end(kBright), at(x, y)) == std::end(kBright))
          continue;
        ++bright;
        // The four direct neighbours must be drawn, in whatever colour; diagonal ones are not
        // looked at. Since outside reads as 0, a bright pixel on the edge of the box fails as
        // well.
        EXPECT_TRUE(at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1))
            << "a bright pixel at " << x << "," << y << " without its outline";
      }
    }
    EXPECT_GE(widest, 10);
    EXPECT_GE(record.height, 10);
    EXPECT_GT(bright, outline) << "more outline than ball";
  }
}

}  // namespace
