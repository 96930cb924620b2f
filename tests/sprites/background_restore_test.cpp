// Erasing by latched copies from the clean page: which offsets and lines are
// copied, the early rejections, and the ring that the clean page wraps around.
#include "sprites/background_restore.h"
#include "sprites/erase_latch.h"

#include <set>

#include "ride/ride_state.h"
#include "sprites/sprite_info.h"
#include "sprites/video_probe.h"

namespace {

constexpr uint16_t kRing = kPageRingSize;

// Every plane byte of video memory distinct from its neighbours.
uint8_t Pattern(uint16_t offset, int plane) {
  return static_cast<uint8_t>(offset * 5 + (offset >> 8) * 3 + plane * 61 + 1);
}

class BackgroundRestoreTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    probe::FillVideo(Pattern);
    // As at the start of a ride frame: the page drawn two frames ago is the
    // back page, and the clean page holds the road without sprites.
    RestoreState = {PageSet.backPage, PageSet.cleanPage, 0, 0};
  }

  // Offsets of the repaired page that the erase wrote, each checked against
  // the clean page's byte at the same place in the ring.
  std::set<uint32_t> Erase(void (*erase)()) {
    const probe::Video before = probe::Snapshot();
    erase();
    const probe::Video after = probe::Snapshot();
    std::set<uint32_t> written;
    for (const probe::Change& change : probe::Changes(before, after)) {
      written.insert(change.offset);
    }
    EXPECT_EQ(probe::WriteMode(), 0);
    EXPECT_EQ(probe::MapMask(), 0x0F);
    return written;
  }
};

// The offsets of lines first..first+lines-1, bytes first..first+bytes-1 of
// the repaired page.
std::set<uint32_t> Block(int firstLine, int lines, int firstByte, int bytes) {
  std::set<uint32_t> offsets;
  for (int i = 0; i < lines; ++i) {
    for (int j = 0; j < bytes; ++j) {
      offsets.insert(static_cast<uint16_t>(RestoreState.frontPage + (firstLine + i) * kLineBytes +
                                           firstByte + j));
    }
  }
  return offsets;
}

struct EraseCase {
  const char* what;
  void (*erase)();
  int16_t fine;
  int firstLine, lines, firstByte, bytes;
};

const EraseCase kEraseCases[] = {
    {"20 x 20 at the corner: 6 offsets, 24 lines", [] { EraseRect(0, 0, 20, 20); }, 0, 0, 24, 0, 6},
    {"x 3 takes one offset more", [] { EraseRect(3, 10, 20, 20); }, 0, 10, 24, 0, 7},
    {"16 wide at x 4: 5 offsets", [] { EraseRect(4, 0, 16, 16); }, 0, 0, 20, 1, 5},
    {"fine scroll of 6: three lines lower", [] { EraseRect(0, 0, 20, 20); }, 6, 3, 24, 0, 6},
    {"fine scroll of 7 counts as 6", [] { EraseRect(0, 0, 20, 20); }, 7, 3, 24, 0, 6},
    {"y 196 h 20: 4 lines plus 4", [] { EraseRect(100, 196, 8, 20); }, 0, 196, 8, 25, 3},
    {"x -50 erases nothing", [] { EraseRect(-50, 0, 60, 10); }, 0, 0, 0, 0, 0},
    {"x -49 erases from column 0, w 11", [] { EraseRect(-49, 0, 60, 10); }, 0, 0, 14, 0, 4},
    {"y -51 erases nothing", [] { EraseRect(0, -51, 10, 60); }, 0, 0, 0, 0, 0},
    {"y -50 keeps 10 lines", [] { EraseRect(0, -50, 10, 60); }, 0, 0, 14, 0, 4},
    {"x 320 erases nothing", [] { EraseRect(320, 0, 10, 10); }, 0, 0, 0, 0, 0},
    {"y 200 erases nothing", [] { EraseRect(0, 200, 10, 10); }, 0, 0, 0, 0, 0},
    {"right edge cut to 320", [] { EraseRect(316, 0, 20, 1); }, 0, 0, 5, 79, 2},
    {"zero by zero erases nothing", [] { EraseRect(40, 40, 0, 0); }, 0, 0, 0, 0, 0},
    {"clipped to zero width still copies one offset", [] { EraseRect(-20, 8, 20, 4); }, 0, 8, 8, 0,
     1},
    {"clipped to zero height still copies four lines", [] { EraseRect(8, -20, 4, 20); }, 0, 0, 4, 2,
     2},
    {"rider area: 59 x 67", [] { EraseRiderArea(100, 50); }, 0, 50, 71, 25, 16},
    {"rider area at x -58 keeps column 0", [] { EraseRiderArea(-58, 10); }, 0, 10, 71, 0, 2},
    {"rider area far off is cut to nothing", [] { EraseRiderArea(-60, 10); }, 0, 0, 0, 0, 0},
};

TEST_F(BackgroundRestoreTest, CopiesWholeOffsetsAndFourExtraLines) {
  for (const EraseCase& c : kEraseCases) {
    SCOPED_TRACE(c.what);
    RestoreState.viewFine = c.fine;
    EXPECT_EQ(Erase(c.erase), Block(c.firstLine, c.lines, c.firstByte, c.bytes));
    probe::FillVideo(Pattern);
  }
}

TEST_F(BackgroundRestoreTest, CopiedBytesComeFromTheCleanPage) {
  const probe::Video before = probe::Snapshot();
  EraseRect(3, 10, 20, 20);
  const probe::Video after = probe::Snapshot();
  for (uint32_t offset : Block(10, 24, 0, 7)) {
    const uint16_t source =
        static_cast<uint16_t>(offset - RestoreState.frontPage + PageSet.cleanPage);
    for (int plane = 0; plane < 4; ++plane) {
      ASSERT_EQ(after.at(static_cast<uint16_t>(offset), plane), before.at(source, plane)) << offset;
    }
  }
}

// The clean page runs past the end of the ring: its bytes continue at 0,
// inside a line too.
TEST_F(BackgroundRestoreTest, SourceWrapsAtTheRingInsideALine) {
  PageSet.cleanPage = RestoreState.cleanPage = kRing - 3;
  const probe::Video before = probe::Snapshot();
  EraseRect(0, 0, 20, 1);
  const probe::Video after = probe::Snapshot();
  const uint16_t d = RestoreState.frontPage;
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(after.at(d + 0, plane), before.at(kRing - 3, plane));
    EXPECT_EQ(after.at(d + 2, plane), before.at(kRing - 1, plane));
    EXPECT_EQ(after.at(d + 3, plane), before.at(0, plane));
    EXPECT_EQ(after.at(d + 5, plane), before.at(2, plane));
    // the next line, 82 further, lies wholly past the ring
    EXPECT_EQ(after.at(d + 82, plane), before.at(82 - 3, plane));
  }
}

TEST_F(BackgroundRestoreTest, SourcePastSixtyFourKilobytesStillWrapsAtTheRing) {
  PageSet.cleanPage = RestoreState.cleanPage = 50000;
  const probe::Video before = probe::Snapshot();
  EraseRect(0, 199, 4, 1);  // s = 199 x 82 = 16,318; S + s = 66,318
  const probe::Video after = probe::Snapshot();
  const uint16_t d = static_cast<uint16_t>(RestoreState.frontPage + 16318);
  for (int plane = 0; plane < 4; ++plane) {
    EXPECT_EQ(after.at(d, plane), before.at(66318 - kRing, plane));
    EXPECT_EQ(after.at(d + 4 * 82, plane), before.at(66318 + 4 * 82 - kRing, plane));
  }
}

// Where the copy reads: the twin, in a page without sprites, of the page
// drawn two frames ago. Page states as the scroll leaves them, taken from a
// ride that starts at the first page layout.
struct SourceCase {
  const char* what;
  RestoreStateRecord latched;
  PageSetRecord pages;
  uint16_t source;
};

const SourceCase kSourceCases[] = {
    {"a step without crossing", {329, 34441, 0, 0}, {17385, 329, 34441, 17385}, 34441},
    {"a step with a crossing", {329, 34441, 0, 0}, {17057, 1, 34113, 17057}, 34441},
    // The back page wrapped and took the clean role; the latched clean origin
    // now lies in the page drawn last frame.
    {"clean role passed to the back page", {17057, 34113, 0, 0}, {33785, 16729, 50841, 33785}, 1},
    // The page drawn two frames ago wrapped and took the clean role; its twin
    // is in the old clean page, now the back page.
    {"clean role passed to the page to repair",
     {1, 34113, 0, 0},
     {16729, 33785, 50841, 16729},
     34113},
};

TEST_F(BackgroundRestoreTest, ReadsFromAPageWithoutSprites) {
  for (const SourceCase& c : kSourceCases) {
    SCOPED_TRACE(c.what);
    RestoreState = c.latched;
    PageSet = c.pages;
    const probe::Video before = probe::Snapshot();
    EraseRect(0, 0, 4, 1);
    const probe::Video after = probe::Snapshot();
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(after.at(c.latched.frontPage, plane), before.at(c.source, plane));
      EXPECT_EQ(after.at(c.latched.frontPage + 82, plane), before.at(c.source + 82, plane));
    }
  }
}

struct BoxCase {
  const char* what;
  uint16_t number;
  SpriteInfoRecord record;
  int16_t x, y;
  int firstLine, lines, firstByte, bytes;
};

const BoxCase kBoxCases[] = {
    {"counter plate", 89, {0, 0, 0, 68, 38, 0, 0}, 248, 157, 157, 42, 62, 18},
    {"box moved by its offsets", 160, {0, 4, 6, 10, 8, 0, 0}, 100, 50, 56, 12, 26, 4},
    {"record of zeros erases nothing", 104, {0, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0},
    {"topOffset pushes to 200", 170, {0, 0, 6, 10, 8, 0, 0}, 100, 194, 0, 0, 0, 0},
    {"given x -50 rejected although the box reaches in",
     170,
     {0, 60, 0, 10, 8, 0, 0},
     -50,
     0,
     0,
     0,
     0,
     0},
    {"number past the table refused", 214, {0, 0, 0, 0, 0, 0, 0}, 10, 10, 0, 0, 0, 0},
};

TEST_F(BackgroundRestoreTest, EraseSpriteBoxUsesThePixelBoxOfTheRecord) {
  static const BoxCase* current;
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.what);
    if (c.number < kSpriteCount) SpriteInfo[c.number] = c.record;
    current = &c;
    EXPECT_EQ(Erase([] { EraseSpriteBox(current->number, current->x, current->y); }),
              Block(c.firstLine, c.lines, c.firstByte, c.bytes));
    probe::FillVideo(Pattern);
  }
}

}  // namespace
