// Drawing sprites of the sheet: rejection, clipping, planes and transparency.
#include "sprites/sheet_sprite.h"

#include <map>

#include "sprites/sprite_info.h"
#include "sprites/video_probe.h"

namespace {

// Checks DrawSheetSprite by comparing the video planes before and after a drawing with a result
// worked out separately from the sprite record. The fixture fills the sheet with a known pattern,
// and each test then sets the record and, where needed, its own sheet bytes. The clip table drives
// most of the checking, while the smaller tests pin plane order, transparency and the accepted
// numbers. Pixels are found through the probe, which depends on the current viewFine and draw
// page.
constexpr uint16_t kSprite = 152;

// Every sheet byte tells its index apart from its neighbours and is never 0.
uint8_t SheetByte(uint32_t index) { return static_cast<uint8_t>(1 + index % 251); }

class SheetSpriteTest : public VideoTest {
 protected:
  void SetUp() override {
    // The base powers on the PC and resets the sprite state, so the pattern goes in afterwards.
    VideoTest::SetUp();
    for (uint32_t i = 0; i < kSpriteSheetSize; ++i) SpriteSheet[i] = SheetByte(i);
  }
};

// A rejected case has zero columns or lines, so the loops expect no pixel at all. The screen
// position leaves out the fine scroll, which ScreenPlace adds.
struct ClipCase {
  const char* what;
  SpriteInfoRecord record;  // pixelOffset, leftOffset, topOffset, width, height, margins
  int16_t x, y;
  int16_t fine;
  // The visible part: sprite columns and lines, and where its first pixel lands.
  int firstColumn, columns, firstLine, lines;
  int screenX, screenY;
};

// Rejection looks at x and y before the offsets are added: at x -50 a 60 wide box is refused
// although 10 columns would reach the screen, while y -50 is still drawn.
const ClipCase kClipCases[] = {
    {"inside", {100, 0, 0, 10, 12, 0, 0}, 100, 50, 0, 0, 10, 0, 12, 100, 50},
    {"offsets move the box", {100, 7, 5, 10, 12, 0, 0}, 100, 50, 0, 0, 10, 0, 12, 107, 55},
    {"x -50 rejected", {0, 0, 0, 60, 10, 0, 0}, -50, 0, 0, 0, 0, 0, 0, 0, 0},
    {"x -49 shows the last 11 columns", {0, 0, 0, 60, 10, 0, 0}, -49, 0, 0, 49, 11, 0, 10, 0, 0},
    {"x -49 with an offset onto the screen",
     {0, 60, 0, 10, 10, 0, 0},
     -49,
     0,
     0,
     0,
     10,
     0,
     10,
     11,
     0},
    {"y -51 rejected", {0, 0, 0, 10, 60, 0, 0}, 0, -51, 0, 0, 0, 0, 0, 0, 0},
    {"y -50 shows from line 50", {0, 0, 0, 10, 60, 0, 0}, 0, -50, 0, 0, 10, 50, 10, 0, 0},
    {"box ends at line 200", {0, 0, 0, 10, 10, 0, 0}, 0, 190, 0, 0, 10, 0, 10, 0, 190},
    {"one line lower drops the last", {0, 0, 0, 10, 10, 0, 0}, 0, 191, 0, 0, 10, 0, 9, 0, 191},
    {"topOffset pushes to 200", {0, 0, 10, 10, 10, 0, 0}, 0, 190, 0, 0, 0, 0, 0, 0, 0},
    {"x 3: plane 3, then plane 0 of the next byte",
     {20, 0, 0, 2, 3, 0, 0},
     3,
     0,
     0,
     0,
     2,
     0,
     3,
     3,
     0},
    {"right edge", {0, 0, 0, 10, 4, 0, 0}, 315, 0, 0, 0, 5, 0, 4, 315, 0},
    {"x 319", {0, 0, 0, 10, 4, 0, 0}, 319, 0, 0, 0, 1, 0, 4, 319, 0},
    {"x 320 rejected", {0, 0, 0, 10, 4, 0, 0}, 320, 0, 0, 0, 0, 0, 0, 0, 0},
    {"leftOffset pushes past the right edge", {0, 30, 0, 10, 4, 0, 0}, 300, 0, 0, 0, 0, 0, 0, 0, 0},
    {"top-left corner", {300, 5, 5, 20, 20, 0, 0}, -10, -10, 0, 5, 15, 5, 15, 0, 0},
    {"bottom-right corner", {0, 0, 0, 30, 30, 0, 0}, 300, 180, 0, 0, 20, 0, 20, 300, 180},
    {"empty box", {0, 0, 0, 0, 10, 0, 0}, 10, 10, 0, 0, 0, 0, 0, 0, 0},
    {"fine scroll of 6 lowers by 3 lines", {0, 0, 0, 4, 4, 0, 0}, 40, 196, 6, 0, 4, 0, 4, 40, 196},
    // A damaged record reaching past the sheet: only pixels inside it appear.
    {"255 x 255 at the top-left", {0, 0, 0, 255, 255, 0, 0}, -40, -45, 0, 40, 215, 45, 200, 0, 0},
    {"pixel offset near the end", {65535, 0, 0, 255, 255, 0, 0}, 0, 0, 0, 0, 255, 0, 200, 0, 0},
    {"last bytes of the sheet", {47580, 0, 0, 2, 4, 0, 0}, 8, 8, 0, 0, 2, 0, 4, 8, 8},
};

TEST_F(SheetSpriteTest, RejectsAndClipsAtEveryEdge) {
  for (const ClipCase& c : kClipCases) {
    SCOPED_TRACE(c.what);
    SpriteInfo[kSprite] = c.record;
    viewFine = c.fine;
    const probe::Video before = probe::Snapshot();
    DrawSheetSprite(kSprite, c.x, c.y);
    const probe::Video after = probe::Snapshot();

    std::map<std::pair<int, uint16_t>, uint8_t> expected;
    for (int i = 0; i < c.columns; ++i) {
      for (int j = 0; j < c.lines; ++j) {
        // The sheet holds a sprite column by column. In the top-left corner case the first visible
        // pixel is 300 + 5 * 20 + 5 = 405.
        const uint32_t index =
            c.record.pixelOffset + (c.firstColumn + i) * c.record.height + c.firstLine + j;
        if (index >= kSpriteSheetSize) continue;
        const probe::Place place =
            probe::ScreenPlace(PageSet.drawPage, c.screenX + i, c.screenY + j);
        expected[{place.plane, place.offset}] = SheetByte(index);
      }
    }
    const std::vector<probe::Change> changes = probe::Changes(before, after);
    // Equal counts, with every change found in the map below, mean that no pixel is missing and
    // none is stray.
    EXPECT_EQ(changes.size(), expected.size());
    for (const probe::Change& change : changes) {
      auto it = expected.find({change.plane, change.offset});
      ASSERT_NE(it, expected.end())
          << "stray write at " << change.offset << " plane " << change.plane;
      EXPECT_EQ(change.value, it->second) << "at " << change.offset << " plane " << change.plane;
    }
    // Read before FillVideo, which sets the mask to 0x0F itself and would hide a wrong one.
    EXPECT_EQ(probe::MapMask(), 0x0F);
    // Changes sees only bytes whose value differs, so leftovers equal to the next case's pixels
    // would go uncounted.
    probe::FillVideo([](uint16_t, int) -> uint8_t { return 0; });
  }
}

TEST_F(SheetSpriteTest, ColumnAtXThreeIsFollowedByPlaneZeroOfTheNextByte) {
  SpriteInfo[kSprite] = {0, 0, 0, 2, 1, 0, 0};
  SpriteSheet[0] = 11;
  SpriteSheet[1] = 12;
  DrawSheetSprite(kSprite, 3, 0);
  const uint16_t line = PageSet.drawPage;
  EXPECT_EQ(probe::ReadPlane(line, 3), 11);
  EXPECT_EQ(probe::ReadPlane(line + 1, 0), 12);
  // A column that changed plane without stepping to the next byte would land here.
  EXPECT_EQ(probe::ReadPlane(line, 0), 0);
}

TEST_F(SheetSpriteTest, ZeroIsTransparentAndFrontColoursAreDrawn) {
  SpriteInfo[kSprite] = {0, 0, 0, 2, 2, 0, 0};
  const uint8_t pixels[4] = {0, 224, 255, 223};  // column 0 top, bottom; column 1
  for (int i = 0; i < 4; ++i) SpriteSheet[i] = pixels[i];
  for (int x = 0; x < 2; ++x) {
    // 99 is not among the sprite's colours, so a skipped pixel can be told from a written one.
    for (int y = 0; y < 2; ++y) probe::PutScreenPixel(PageSet.drawPage, 60 + x, 70 + y, 99);
  }
  DrawSheetSprite(kSprite, 60, 70);
  EXPECT_EQ(probe::ScreenPixel(PageSet.drawPage, 60, 70), 99);
  EXPECT_EQ(probe::ScreenPixel(PageSet.drawPage, 60, 71), 224);
  EXPECT_EQ(probe::ScreenPixel(PageSet.drawPage, 61, 70), 255);
  EXPECT_EQ(probe::ScreenPixel(PageSet.drawPage, 61, 71), 223);
}

TEST_F(SheetSpriteTest, NumbersOutsideTheSheetRangeAreRefused) {
  for (uint16_t number : {uint16_t{151}, uint16_t{0}, uint16_t{214}, uint16_t{0xFFFF}}) {
    SCOPED_TRACE(number);
    // A drawable 8 x 8 record makes the number the only reason to refuse; the check keeps 0xFFFF
    // from indexing past the table.
    if (number < kSpriteCount) SpriteInfo[number] = {0, 0, 0, 8, 8, 0, 0};
    const probe::Video before = probe::Snapshot();
    DrawSheetSprite(number, 10, 10);
    EXPECT_TRUE(probe::Changes(before, probe::Snapshot()).empty());
  }
}

}  // namespace
