/*
 * Drives the paper, figure and crossing object code without a screen: tests fill the pools through
 * SpawnFigures or Deliver, step them with Frame, and compare the recorded draw and erase calls
 * with exact pixels. The fixture and the two recording functions share the file-level lists drawn
 * and erased, which Frame empties before it draws. View positions count half lines, so a row is 32
 * units of view but 16 lines of screen, and a smaller view is further along the ride. Spawning
 * must come before Frame, and erasing looks back at positions from earlier frames.
 */
#include "ride/road_objects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "ride/ride_state.h"
#include "ride_fixture.h"

namespace {

struct Drawn {
  uint16_t number;
  int16_t x;
  int16_t y;
  // Lets the tests compare single draws and whole vectors of draws with EXPECT_EQ.
  bool operator==(const Drawn& o) const { return number == o.number && x == o.x && y == o.y; }
};

struct Erased {
  int16_t x, y, w, h;
};

// Kept at file level because the recording functions are plain functions without a fixture to
// write to. They outlive a test, so SetUp empties them.
std::vector<Drawn> drawn;
std::vector<Erased> erased;

void RecordDraw(uint16_t number, int16_t x, int16_t y) { drawn.push_back({number, x, y}); }
void RecordErase(int16_t x, int16_t y, int16_t w, int16_t h) { erased.push_back({x, y, w, h}); }

class RoadObjectsTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    drawn.clear();
    erased.clear();
  }
  // One frame's object work at a standing view.
  static void Frame(uint16_t viewY) {
    drawn.clear();
    UpdateAndDrawRoadObjects(viewY, RecordDraw);
  }
  // Launches one paper through the same record the ride fills. The count goes back to 0 afterwards
  // so that a later launch does not find this record still marked as new.
  static void Deliver(uint16_t column, uint16_t row, uint16_t target, uint16_t direction) {
    RideState.newDeliveries = 1;
    RideState.deliveryRecords[0] = {column, row, target, direction};
    LaunchPapers();
    RideState.newDeliveries = 0;
  }
  static bool DrewSprite(uint16_t number) {
    for (const Drawn& d : drawn) {
      if (d.number == number) return true;
    }
    return false;
  }
  // Finds the first of the eight flight images in the last frame, or null if no paper is in the
  // air. The pointer leads into drawn, so it is good only until the next Frame clears the list.
  static const Drawn* Flight() {
    for (const Drawn& d : drawn) {
      if (d.number >= kPaperFlightImages && d.number < kPaperFlightImages + 8) return &d;
    }
    return nullptr;
  }
};

constexpr uint16_t kView = 1000 * 32;  // top row 1000, world line 16,000

// Columns are 16 pixels wide and a flight moves 3 pixels a frame. From column 5 the paper starts
// at 80, is drawn at 197 in frame 39 and lands at 200 in frame 40. From column 10 it starts at 160
// and lands at 55 in frame 35. The lying picture then snaps to the target column: 12 * 16 = 192
// and 2 * 16 = 32.
struct FlightCase {
  uint16_t arrowColumn;
  uint16_t targetColumn;
  uint16_t direction;
  int16_t lastFlightX;  // the x drawn in the frame before the landing
  int16_t landingX;     // flight x in the frame it lands, drawn no more
  uint16_t lyingImage;
  int16_t lyingX;
};

TEST_F(RoadObjectsTest, PapersFlyThreePixelsAFrameAndLieAtTheMarker) {
  const FlightCase cases[] = {
      {5, 12, kThrownRight, 197, 200, kPaperLyingRight, 192},
      {10, 2, kThrownLeft, 58, 55, kPaperLyingLeft, 32},
  };
  for (const FlightCase& c : cases) {
    // Both cases look at slot 0, so the paper of the case before must be gone.
    EmptyObjectPools();
    Deliver(c.arrowColumn, 1008, c.targetColumn, c.direction);
    const int16_t screenY = 1008 * 16 - kView / 2;
    int16_t expectedX = static_cast<int16_t>(c.arrowColumn * 16);
    int16_t lastDrawnX = expectedX;
    const int16_t step = c.direction == kThrownRight ? 3 : -3;
    // Runs until a frame shows no flying paper. In that landing frame just the arrow's cover is
    // expected: the flight image is gone and the lying image is not there yet, which the check
    // before the break proves.
    for (;;) {
      Frame(kView);
      expectedX = static_cast<int16_t>(expectedX + step);
      ASSERT_EQ(drawn.front(),
                (Drawn{kArrowCover, static_cast<int16_t>(c.arrowColumn * 16), screenY}));
      ASSERT_FALSE(DrewSprite(c.lyingImage)) << "x " << expectedX;
      const Drawn* flight = Flight();
      if (flight == nullptr) break;
      EXPECT_EQ(flight->x, expectedX);
      lastDrawnX = flight->x;
      EXPECT_EQ(flight->y, screenY + 5);
      ASSERT_EQ(drawn.size(), 2u) << "the cover and the paper";
      // Ends the test instead of looping forever if a paper flies on past its target.
      ASSERT_LT(std::abs(expectedX), 400) << "never lands";
    }
    EXPECT_EQ(expectedX, c.landingX);
    EXPECT_TRUE(PaperPool.slots[0].landed);
    // The lying paper appears one frame after the landing, in the flight image's place behind the
    // cover.
    Frame(kView);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1], (Drawn{c.lyingImage, c.lyingX, screenY}));
    EXPECT_EQ(lastDrawnX, c.lastFlightX);
  }
}

// A paper thrown right runs through the images 160 to 167 backwards, one thrown left forwards. The
// starting image is seen for one frame here and the following ones for two. Both targets are over
// 200 pixels away, so neither paper lands within eight frames of 3 pixels.
TEST_F(RoadObjectsTest, FlyingPaperTurnsOneImageEveryTwoFrames) {
  Deliver(2, 1008, 15, kThrownRight);
  Deliver(17, 1009, 3, kThrownLeft);
  std::vector<uint16_t> right, left;
  for (int frame = 0; frame < 8; ++frame) {
    Frame(kView);
    // A cover and its paper are drawn as a pair, slot by slot, so the papers are entries 1 and 3.
    right.push_back(drawn[1].number);
    left.push_back(drawn[3].number);
  }
  EXPECT_EQ(right, (std::vector<uint16_t>{160, 167, 167, 166, 166, 165, 165, 164}));
  EXPECT_EQ(left, (std::vector<uint16_t>{160, 161, 161, 162, 162, 163, 163, 164}));
}

TEST_F(RoadObjectsTest, TheTwoFiguresOfRow66ComeTogetherWithoutCrossingObjects) {
  // Figures 15 and 16 share row 66: both come in the same frame, one on
  // each side of the road, and send nothing across it.
  figureCursor = 15;
  uint16_t viewY = 67 * 32;
  SpawnFigures(viewY);
  EXPECT_EQ(figureCursor, 15) << "row 66 not yet reached at row 67";
  // Half a row into row 66, so the row's top lies 8 lines above the screen. This gives the y of -8
  // expected below.
  viewY = 66 * 32 + 16;
  SpawnFigures(viewY);
  EXPECT_EQ(figureCursor, 17);
  EXPECT_FALSE(FigurePool.free[0]);
  EXPECT_FALSE(FigurePool.free[1]);
  EXPECT_TRUE(FigurePool.free[2]);
  EXPECT_EQ(FigurePool.slots[0].x, 100);
  EXPECT_EQ(FigurePool.slots[0].baseImage, 176);
  EXPECT_EQ(FigurePool.slots[1].x, 260);
  EXPECT_EQ(FigurePool.slots[1].baseImage, 172);
  EXPECT_TRUE(CrossingPool.free[0]) << "no crossing object";
  EXPECT_EQ(CrossingPool.firstFree, 0);
  Frame(viewY);
  EXPECT_EQ(drawn, (std::vector<Drawn>{{176, 100, -8}, {172, 260, -8}}));
}

TEST_F(RoadObjectsTest, FiguresSpawnInTableOrderAsTheirRowsAreReached) {
  std::vector<int16_t> cursorAtRow;
  // Walks the view up the road one row at a time, towards smaller rows. Row 1163 gives a view of
  // 37,216, which fits uint16_t but would not fit int16_t.
  for (int row = 1163; row >= 60; --row) {
    const int16_t before = figureCursor;
    SpawnFigures(static_cast<uint16_t>(row * 32));
    if (figureCursor != before) cursorAtRow.push_back(static_cast<int16_t>(row));
    // Empties both pools after each row, so a full pool cannot hold a figure back and the cursor
    // depends on the rows alone.
    for (int i = 0; i < kPoolSlots; ++i) FigurePool.free[i] = true;
    for (int i = 0; i < kPoolSlots; ++i) CrossingPool.free[i] = true;
    FigurePool.firstFree = 0;
    CrossingPool.firstFree = 0;
  }
  std::vector<int16_t> tableRows;
  for (const FigureRecord& record : FigureTable) {
    // Records that share a row spawn in one call and move the cursor once, so neighbouring equal
    // rows count as one.
    if (tableRows.empty() || tableRows.back() != record.row) tableRows.push_back(record.row);
  }
  EXPECT_EQ(cursorAtRow, tableRows);
  EXPECT_EQ(figureCursor, kFigureRecords);
}

TEST_F(RoadObjectsTest, ACrossingObjectWithDelaySeventyStandsStillForSixtyEightFrames) {
  figureCursor = 1;  // the figure of row 1001 sends one after 70 frames
  const uint16_t viewY = 1001 * 32;
  SpawnFigures(viewY);
  ASSERT_FALSE(CrossingPool.free[0]);
  // A reference to the live slot, so x shows the new position after each Frame.
  const CrossingObject& object = CrossingPool.slots[0];
  EXPECT_EQ(object.x, 50 + 16);
  EXPECT_EQ(object.y, 1001 * 16 + 3);
  std::vector<int16_t> xs;
  std::vector<uint16_t> images;
  for (int frame = 1; frame <= 74; ++frame) {
    Frame(viewY);
    xs.push_back(object.x);
    images.push_back(drawn.back().number);
  }
  for (int frame = 1; frame <= 68; ++frame) {
    EXPECT_EQ(xs[frame - 1], 66) << "frame " << frame;
    EXPECT_EQ(images[frame - 1], kCrossingImages) << "frame " << frame;
  }
  // Index 68 is frame 69, the first that moves the object: from 66 to 67, then a pixel a frame up
  // to 72 in frame 74.
  EXPECT_EQ(std::vector<int16_t>(xs.begin() + 68, xs.end()),
            (std::vector<int16_t>{67, 68, 69, 70, 71, 72}));
  // Starts at frame 67. The second image comes in frame 72, when x reaches 70.
  EXPECT_EQ(std::vector<uint16_t>(images.begin() + 66, images.end()),
            (std::vector<uint16_t>{152, 152, 152, 152, 152, 153, 153, 153}));
}

TEST_F(RoadObjectsTest, AnObjectScrolledToLine200LeavesItsSlotForTheNextSpawn) {
  figureCursor = 3;  // row 762, a figure and its crossing object 3 lines lower
  SpawnFigures(762 * 32);
  ASSERT_EQ(FigurePool.firstFree, 1);
  ASSERT_EQ(CrossingPool.firstFree, 1);
  const uint16_t crossingAt199 = static_cast<uint16_t>((762 * 16 + 3 - 199) * 2);
  Frame(crossingAt199);
  EXPECT_EQ(drawn.size(), 2u);
  Frame(static_cast<uint16_t>(crossingAt199 - 2));
  EXPECT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(CrossingPool.free[0]);
  EXPECT_EQ(CrossingPool.firstFree, 0);
  EXPECT_FALSE(FigurePool.free[0]);
  Frame(static_cast<uint16_t>((762 * 16 - 200) * 2));
  EXPECT_TRUE(drawn.empty());
  EXPECT_TRUE(FigurePool.free[0]);
  EXPECT_EQ(FigurePool.firstFree, 0);
  SpawnFigures(700 * 32);
  EXPECT_FALSE(FigurePool.free[0]);
  EXPECT_EQ(FigurePool.slots[0].x, 275);
  EXPECT_EQ(CrossingPool.slots[0].x, 275 - 16);
}

TEST_F(RoadObjectsTest, AFullPoolTakesNoMorePapers) {
  // Paper k starts in column k and lands in slot k, so arrowX tells which paper a slot holds.
  // firstFree equal to kPoolSlots means that no slot is free.
  for (uint16_t k = 0; k < kPoolSlots; ++k) Deliver(k, 1008, 19, kThrownRight);
  EXPECT_EQ(PaperPool.firstFree, kPoolSlots);
  Deliver(9, 1008, 19, kThrownRight);
  for (int i = 0; i < kPoolSlots; ++i) EXPECT_EQ(PaperPool.slots[i].arrowX, i * 16);
  // The free flag and firstFree go together. The next launch takes slot 5 and then finds nothing
  // free again.
  PaperPool.free[5] = 1;
  PaperPool.firstFree = 5;
  Deliver(11, 1008, 19, kThrownRight);
  EXPECT_EQ(PaperPool.slots[5].arrowX, 11 * 16);
  EXPECT_EQ(PaperPool.firstFree, kPoolSlots);
}

TEST_F(RoadObjectsTest, ErasingUsesThePositionsOfTwoFramesBack) {
  figureCursor = 4;  // row 700, a figure and its crossing object
  const uint16_t viewY = 700 * 32;
  SpawnFigures(viewY);
  Deliver(4, 705, 12, kThrownRight);
  Frame(viewY);                          // drawn in frame 1
  // This call makes the positions of frame 1 the old ones. What it records itself is of no
  // interest and is cleared.
  EraseRoadObjects(viewY, RecordErase);  // frame 2 begins: old := frame 1's
  erased.clear();
  // By now the paper has flown three frames, to 64 + 9 = 73, yet the erase below must still name
  // 67, its place in frame 1.
  Frame(viewY);
  Frame(viewY);  // frame 2 has moved them on
  // The view is 4 units, or 2 lines, further up the road, so the old places appear 2 lines lower:
  // the figure at 2, the crossing object at 3 + 2, the paper at 85 + 2.
  EraseRoadObjects(static_cast<uint16_t>(viewY - 4), RecordErase);
  ASSERT_EQ(erased.size(), 3u);
  EXPECT_EQ(erased[0].x, 275);
  EXPECT_EQ(erased[0].y, 2);
  EXPECT_EQ(erased[0].w, 20);
  EXPECT_EQ(erased[1].x, 275 - 16 - 1) << "moved one pixel in frame 1";
  EXPECT_EQ(erased[1].y, 5);
  EXPECT_EQ(erased[1].w, 16);
  EXPECT_EQ(erased[2].x, 4 * 16 + 3);
  EXPECT_EQ(erased[2].y, 5 * 16 + 5 + 2);
  EXPECT_EQ(erased[2].w, 8);
  EXPECT_EQ(erased[2].h, 5);
  // Landing is set by hand. The paper's rectangle drops out and those of the figure and the
  // crossing object remain.
  PaperPool.slots[0].landed = true;
  erased.clear();
  EraseRoadObjects(viewY, RecordErase);
  EXPECT_EQ(erased.size(), 2u) << "a lying paper is never erased";
}

}  // namespace
