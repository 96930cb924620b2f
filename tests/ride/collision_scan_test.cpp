/*
 * Fills the sensor bytes in BackgroundSave and the cells of LevelMap by hand, runs CollisionScan
 * and checks what it leaves behind. The bytes are taken in order: a crash colour sets flowStatus,
 * a rough colour sets onRough, and an arrow colour starts a search of the map cells around layer
 * A's corner. An arrow found there becomes a delivery record and its cell is overwritten, so the
 * map itself remembers what has been delivered. Since newDeliveries also gives the place of the
 * next record, tests that scan repeatedly reset it wherever they want a new frame.
 */
#include "ride/collision_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "base/flow_status.h"
#include "base/level_map.h"
#include "display/scroll_renderer.h"
#include "ride/ride_state.h"
#include "ride_fixture.h"
#include "sprites/compiled_sprite.h"

namespace {

// A map row and column where layer A's corner lies, the screen scrolled so
// that row 600 is at the top.
constexpr uint16_t kTopRow = 600;
constexpr uint16_t kBaseRow = 610;
constexpr uint16_t kBaseColumn = 8;

class CollisionScanTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    std::memset(&BackgroundSave, 0, sizeof BackgroundSave);
    // viewY counts half lines, 32 to a map row of 16 pixels, so row 600 at the top of the screen
    // is 19200.
    viewY = kTopRow * 32;
    PlaceRider(kBaseColumn, kBaseRow);
    RideState.newDeliveries = 0;
  }
  // Layer A's corner a few pixels inside the given cell.
  static void PlaceRider(uint16_t column, uint16_t row) {
    // With the default cell this gives x = 8 * 16 + 5 = 133 and y = (610 - 600) * 16 + 11 = 171.
    // The odd pixels make the scan round down to the cell instead of meeting an exact multiple of
    // 16.
    RideState.layerAX = static_cast<int16_t>(column * 16 + 5);
    RideState.layerAY = static_cast<int16_t>((row - kTopRow) * 16 + 11);
  }
  // Replaces the sensor bytes with the given colours, first sensor first. The order matters,
  // because the first crash colour decides the outcome; count marks how many bytes are valid, so
  // older bytes beyond it may stay.
  static void Sense(std::initializer_list<uint8_t> colours) {
    BackgroundSave.count = 0;
    for (uint8_t c : colours) BackgroundSave.bytes[BackgroundSave.count++] = c;
  }
  static uint8_t& Cell(int column, int row) { return LevelMap[row * kMapColumns + column]; }
};

struct ClassCase {
  uint8_t colour;
  ColourClass colourClass;
};

// Both ends of each range are listed, so a table shifted by one entry fails. The two arrow
// colours, 210 and 211, are single entries between ignored ones.
TEST_F(CollisionScanTest, ColourClassesChangeExactlyAtTheRangeEdges) {
  const ClassCase cases[] = {
      {0, kObjectHit},     {7, kObjectHit},     {8, kIgnore},   {70, kIgnore},
      {71, kObstacleHit},  {104, kObstacleHit}, {105, kRough},  {111, kRough},
      {112, kObstacleHit}, {187, kObstacleHit}, {188, kIgnore}, {209, kIgnore},
      {210, kArrowRight},  {211, kArrowLeft},   {212, kIgnore}, {255, kIgnore},
  };
  for (const ClassCase& c : cases) {
    EXPECT_EQ(ColourClasses[c.colour], c.colourClass) << "colour " << int{c.colour};
  }
}

struct ScanCase {
  std::initializer_list<uint8_t> colours;
  int16_t flowStatus;
  bool onRough;
};

// An object gives -3 and an obstacle -2, and a later crash colour does not replace an earlier one:
// {3, 90} ends at -3 but {90, 3} at -2. The scan still goes on after a crash. In {20, 90, 106, 3,
// 30} the 20 is ignored, 90 sets -2, 106 then still sets onRough, and 3 changes nothing.
TEST_F(CollisionScanTest, TheColourNearestTheFirstSensorDecidesTheCrash) {
  const ScanCase cases[] = {
      {{8, 70, 188, 209, 212, 255}, 0, 0},
      {{7}, -3, 0},
      {{71}, -2, 0},
      {{187}, -2, 0},
      {{104, 50}, -2, 0},
      {{105}, 0, 1},
      {{111, 112}, -2, 1},
      {{3, 90}, -3, 0},
      {{90, 3}, -2, 0},
      {{20, 90, 106, 3, 30}, -2, 1},
      {{}, 0, 0},
  };
  for (const ScanCase& c : cases) {
    flowStatus = 0;
    RideState.onRough = false;
    Sense(c.colours);
    CollisionScan();
    EXPECT_EQ(flowStatus, c.flowStatus) << "first colour " << int{*c.colours.begin()};
    EXPECT_EQ(RideState.onRough, c.onRough);
  }
}

// The window is six by six cells, from one before the corner's cell to four after it: columns 7 to
// 12 and rows 609 to 614 here. For an arrow to the right the target is the marker's own column,
// 18, unlike the left side, where one is taken off.
TEST_F(CollisionScanTest, AnArrowInEachOfTheWindowCellsIsFound) {
  for (int dr = -1; dr <= 4; ++dr) {
    for (int dc = -1; dc <= 4; ++dc) {
      std::memset(LevelMap, 0, sizeof LevelMap);
      Cell(kBaseColumn + dc, kBaseRow + dr) = kBlockArrowRight;
      Cell(18, kBaseRow + dr) = kBlockMarkerRight;
      RideState.newDeliveries = 0;
      Sense({210});
      CollisionScan();
      ASSERT_EQ(RideState.newDeliveries, 1) << "offset " << dc << ", " << dr;
      const DeliveryRecord& record = RideState.deliveryRecords[0];
      EXPECT_EQ(record.arrowColumn, kBaseColumn + dc);
      EXPECT_EQ(record.arrowRow, kBaseRow + dr);
      EXPECT_EQ(record.targetColumn, 18);
      EXPECT_EQ(record.direction, kThrownRight);
      EXPECT_EQ(Cell(kBaseColumn + dc, kBaseRow + dr), kBlockDeliveredArrow);
    }
  }
  // Column 13 and row 615 are one step past the window. They need no markers, because an arrow
  // without a marker would still be recorded, with the road's edge as its target.
  std::memset(LevelMap, 0, sizeof LevelMap);
  Cell(kBaseColumn + 5, kBaseRow) = kBlockArrowRight;
  Cell(kBaseColumn, kBaseRow + 5) = kBlockArrowRight;
  RideState.newDeliveries = 0;
  Sense({210});
  CollisionScan();
  EXPECT_EQ(RideState.newDeliveries, 0) << "cells just outside the window";
}

// The window's order, nearest first; each pair is (column, row) offsets.
constexpr int kWindowOrder[36][2] = {
    {0, 0},  {-1, 0}, {1, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1},
    {2, -1}, {2, 0},  {2, 1},  {3, -1},  {3, 0},  {3, 1},  {3, 2},  {2, 2}, {1, 2},
    {0, 2},  {-1, 2}, {4, -1}, {4, 0},   {4, 1},  {4, 2},  {-1, 3}, {0, 3}, {1, 3},
    {2, 3},  {3, 3},  {4, 3},  {-1, 4},  {0, 4},  {1, 4},  {2, 4},  {3, 4}, {4, 4},
};

// Checking the 35 neighbouring pairs is enough to fix the whole order of the 36 cells. Both arrows
// lie in the window at once, and one sensor byte may deliver just one of them.
TEST_F(CollisionScanTest, OfTwoArrowsTheEarlierInTheWindowOrderGoesFirst) {
  for (int later = 1; later < 36; ++later) {
    const int earlier = later - 1;
    std::memset(LevelMap, 0, sizeof LevelMap);
    for (int k : {earlier, later}) {
      Cell(kBaseColumn + kWindowOrder[k][0], kBaseRow + kWindowOrder[k][1]) = kBlockArrowLeft;
      Cell(0, kBaseRow + kWindowOrder[k][1]) = kBlockMarkerLeft;
    }
    RideState.newDeliveries = 0;
    Sense({211});
    CollisionScan();
    ASSERT_EQ(RideState.newDeliveries, 1);
    EXPECT_EQ(RideState.deliveryRecords[0].arrowColumn, kBaseColumn + kWindowOrder[earlier][0])
        << "window cells " << earlier + 1 << " and " << later + 1;
    EXPECT_EQ(RideState.deliveryRecords[0].arrowRow, kBaseRow + kWindowOrder[earlier][1]);
    // newDeliveries is left at 1 here, so the second record is added behind the first. The search
    // now reaches the later arrow because the earlier cell no longer holds one.
    Sense({211});
    CollisionScan();
    ASSERT_EQ(RideState.newDeliveries, 2) << "the second arrow on the next sensor byte";
    EXPECT_EQ(RideState.deliveryRecords[1].arrowColumn, kBaseColumn + kWindowOrder[later][0]);
    EXPECT_EQ(RideState.deliveryRecords[1].arrowRow, kBaseRow + kWindowOrder[later][1]);
  }
}

// Three arrow bytes a frame for 20 frames touch the same arrow, and just the first delivers it,
// since its cell is then a delivered arrow. Of the markers in columns 3 and 1 the search going
// left meets 3 first, which gives target 3 - 1 = 2. Record 0 can still be read after the loop
// because the later frames write none.
TEST_F(CollisionScanTest, AnArrowIsDeliveredOnceHoweverLongItIsTouched) {
  Cell(kBaseColumn + 1, kBaseRow + 1) = kBlockArrowLeft;
  Cell(3, kBaseRow + 1) = kBlockMarkerLeft;
  Cell(1, kBaseRow + 1) = kBlockMarkerLeft;
  int delivered = 0;
  for (int frame = 0; frame < 20; ++frame) {
    RideState.newDeliveries = 0;
    Sense({211, 211, 40, 211});
    CollisionScan();
    delivered += RideState.newDeliveries;
  }
  EXPECT_EQ(delivered, 1);
  const DeliveryRecord& record = RideState.deliveryRecords[0];
  EXPECT_EQ(record.targetColumn, 2) << "the nearest marker to the left, less one";
  EXPECT_EQ(record.direction, kThrownLeft);
}

// 90 sets the crash, 210 is still handled after it, and the object colour 5 does not turn -2 into
// -3.
TEST_F(CollisionScanTest, ADeliveryInACrashFrameIsStillRecorded) {
  Cell(kBaseColumn, kBaseRow) = kBlockArrowRight;
  Cell(kBaseColumn + 3, kBaseRow) = kBlockMarkerRight;
  Sense({90, 210, 5});
  CollisionScan();
  EXPECT_EQ(flowStatus, -2);
  ASSERT_EQ(RideState.newDeliveries, 1);
  EXPECT_EQ(RideState.deliveryRecords[0].targetColumn, kBaseColumn + 3);
}

struct MissingMarkerCase {
  uint8_t colour;
  uint8_t arrow;
  uint16_t targetColumn;
};

// Without a marker the target falls back to the last column, 19, for an arrow to the right and to
// column 0 for one to the left. The map is filled with 0xFF, which must count as neither marker.
TEST_F(CollisionScanTest, ARowWithoutItsMarkerSendsThePaperToTheRoadsEdge) {
  const MissingMarkerCase cases[] = {{210, kBlockArrowRight, 19}, {211, kBlockArrowLeft, 0}};
  for (const MissingMarkerCase& c : cases) {
    std::memset(LevelMap, 0xFF, sizeof LevelMap);
    Cell(kBaseColumn, kBaseRow) = c.arrow;
    Cell(0, kBaseRow + 1) = kBlockMarkerLeft;    // markers in the rows around
    Cell(19, kBaseRow - 1) = kBlockMarkerRight;  // must not be taken
    RideState.newDeliveries = 0;
    Sense({c.colour});
    CollisionScan();
    ASSERT_EQ(RideState.newDeliveries, 1);
    EXPECT_EQ(RideState.deliveryRecords[0].targetColumn, c.targetColumn);
  }
}

// A damaged level with the left marker in the road's first column: the
// paper lands at the edge instead of a column left of the road.
TEST_F(CollisionScanTest, ALeftMarkerAtTheRoadsEdgeSendsThePaperToTheEdge) {
  // Taking one off the marker's column 0 would give -1, so the target has to be held at 0.
  Cell(kBaseColumn, kBaseRow) = kBlockArrowLeft;
  Cell(0, kBaseRow) = kBlockMarkerLeft;
  Sense({211});
  CollisionScan();
  ASSERT_EQ(RideState.newDeliveries, 1);
  EXPECT_EQ(RideState.deliveryRecords[0].targetColumn, 0);
}

// The first nine cells of the window order are the three by three block around the corner, hence
// markers in three rows. Ten sensor bytes ask for more deliveries than the eight records a frame
// can hold.
TEST_F(CollisionScanTest, ANinthArrowInOneFrameWaitsForTheNextFrame) {
  for (int k = 0; k < 9; ++k) {
    Cell(kBaseColumn + kWindowOrder[k][0], kBaseRow + kWindowOrder[k][1]) = kBlockArrowRight;
  }
  for (int row = kBaseRow - 1; row <= kBaseRow + 1; ++row) Cell(19, row) = kBlockMarkerRight;
  Sense({210, 210, 210, 210, 210, 210, 210, 210, 210, 210});
  CollisionScan();
  EXPECT_EQ(RideState.newDeliveries, kMaxDeliveryRecords);
  const int ninthColumn = kBaseColumn + kWindowOrder[8][0];
  const int ninthRow = kBaseRow + kWindowOrder[8][1];
  // With the records full the arrow's cell must stay as it is. Were it marked as delivered without
  // a record, the paper would be lost and the next frame would find nothing.
  EXPECT_EQ(Cell(ninthColumn, ninthRow), kBlockArrowRight);
  RideState.newDeliveries = 0;
  Sense({210});
  CollisionScan();
  ASSERT_EQ(RideState.newDeliveries, 1);
  EXPECT_EQ(RideState.deliveryRecords[0].arrowColumn, ninthColumn);
  EXPECT_EQ(RideState.deliveryRecords[0].arrowRow, ninthRow);
}

struct CornerCase {
  uint16_t viewY;
  int16_t x;
  int16_t y;
  int delivered;
  uint16_t arrowColumn;
  uint16_t arrowRow;
};

// The corner's row is (viewY / 2 + y) / 16: for 37232 and 199 that is 18815 / 16 = 1175, the last
// row. An x of -7 read as unsigned is 65529, or column 4095, which puts the cell index beyond the
// map. An x of -32768 becomes column 2048, and with 20 cells to a row that index is still inside
// the map, at row 102, column 8.
TEST_F(CollisionScanTest, WindowCellsOutsideTheMapAreNeverRead) {
  // A map full of arrows. Windows that reach above row 0 or below the last
  // row, and corners left of the screen, whose unsigned column lies far to
  // the right: the search takes only cells inside the map.
  const CornerCase cases[] = {
      {0, 0, 0, 1, 0, 0},        {0, 20, 0, 1, 1, 0},       {37232, 300, 199, 1, 18, 1175},
      {37232, -7, 199, 0, 0, 0}, {0, -32768, 0, 1, 8, 102},
  };
  for (const CornerCase& c : cases) {
    // Just the map's own cells are filled; the spare cells behind the last row get no arrows from
    // this.
    std::memset(LevelMap, kBlockArrowRight, kMapCells);
    viewY = c.viewY;
    RideState.layerAX = c.x;
    RideState.layerAY = c.y;
    RideState.newDeliveries = 0;
    Sense({210, 210, 210, 210, 210, 210, 210, 210});
    CollisionScan();
    if (c.delivered == 0) {
      EXPECT_EQ(RideState.newDeliveries, 0) << "corner " << c.x << ", " << c.y;
      continue;
    }
    ASSERT_GE(RideState.newDeliveries, 1) << "corner " << c.x << ", " << c.y;
    EXPECT_EQ(RideState.deliveryRecords[0].arrowColumn, c.arrowColumn);
    EXPECT_EQ(RideState.deliveryRecords[0].arrowRow, c.arrowRow);
    for (int k = 0; k < RideState.newDeliveries; ++k) {
      EXPECT_LT(RideState.deliveryRecords[k].arrowRow, kMapRows);
      EXPECT_LT(RideState.deliveryRecords[k].arrowColumn, kMapColumns);
    }
  }
}

}  // namespace
