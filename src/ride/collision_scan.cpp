// The colours under the bicycle's sensor pixels decide what it touches:
// obstacles end the ride, rough ground shakes the lean, arrows deliver.
#include "ride/collision_scan.h"

#include <algorithm>

#include "base/flow_status.h"
#include "base/level_map.h"
#include "display/scroll_renderer.h"
#include "ride/ride_state.h"
#include "sprites/compiled_sprite.h"

namespace {

struct WindowCell {
  int8_t column;
  int8_t row;
};

// Six columns by six rows around the cell under layer A's corner, nearest
// first.
constexpr WindowCell kSearchWindow[36] = {
    {0, 0},  {-1, 0}, {1, 0},  {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1},
    {2, -1}, {2, 0},  {2, 1},  {3, -1},  {3, 0},  {3, 1},  {3, 2},  {2, 2}, {1, 2},
    {0, 2},  {-1, 2}, {4, -1}, {4, 0},   {4, 1},  {4, 2},  {-1, 3}, {0, 3}, {1, 3},
    {2, 3},  {3, 3},  {4, 3},  {-1, 4},  {0, 4},  {1, 4},  {2, 4},  {3, 4}, {4, 4},
};

// The arrow's cell index in the map, or -1 when the window holds none.
int32_t FindArrow(int32_t base, uint8_t arrowCode) {
  for (const WindowCell& cell : kSearchWindow) {
    const int32_t index = base + cell.row * int32_t{kMapColumns} + cell.column;
    if (index < 0 || index >= static_cast<int32_t>(kMapCells)) continue;
    if (LevelMap[index] == arrowCode) return index;
  }
  return -1;
}

// The column over which the paper lands. A row without its marker sends the
// paper to the road's edge on the arrow's side, and so does a left marker at
// the edge itself, whose column less one would lie off the road.
uint16_t FindTargetColumn(uint16_t row, uint16_t arrowColumn, uint8_t markerCode,
                          uint16_t direction) {
  const uint8_t* cells = &LevelMap[uint32_t{row} * kMapColumns];
  if (direction == kThrownRight) {
    for (uint16_t column = arrowColumn; column < kMapColumns; ++column) {
      if (cells[column] == markerCode) return column;
    }
    return kMapColumns - 1;
  }
  for (int16_t column = static_cast<int16_t>(arrowColumn); column >= 0; --column) {
    if (cells[column] == markerCode) return static_cast<uint16_t>(column > 0 ? column - 1 : 0);
  }
  return 0;
}

}  // namespace

void CollisionScan() {
  const uint16_t count = std::min<uint16_t>(BackgroundSave.count, sizeof BackgroundSave.bytes);
  for (int index = count - 1; index >= 0; --index) {
    switch (ColourClasses[BackgroundSave.bytes[index]]) {
      case kObjectHit:
        flowStatus = kRideObjectHit;
        break;
      case kObstacleHit:
        flowStatus = kRideObstacleHit;
        break;
      case kRough:
        RideState.onRough = true;
        break;
      case kArrowRight:
        DeliverySearch(kBlockArrowRight, kBlockMarkerRight, kThrownRight);
        break;
      case kArrowLeft:
        DeliverySearch(kBlockArrowLeft, kBlockMarkerLeft, kThrownLeft);
        break;
      case kIgnore:
        break;
    }
  }
}

void DeliverySearch(uint8_t arrowCode, uint8_t markerCode, uint16_t direction) {
  RideStateRecord& ride = RideState;
  if (ride.newDeliveries >= kMaxDeliveryRecords) return;
  const uint16_t row =
      static_cast<uint16_t>((viewY >> 1) + static_cast<uint16_t>(ride.layerAY)) >> 4;
  const uint16_t column = static_cast<uint16_t>(ride.layerAX) >> 4;
  const int32_t arrow = FindArrow(int32_t{row} * kMapColumns + column, arrowCode);
  if (arrow < 0) return;
  LevelMap[arrow] = kBlockDeliveredArrow;
  DeliveryRecord& record = ride.deliveryRecords[ride.newDeliveries++];
  record.arrowColumn = static_cast<uint16_t>(arrow % kMapColumns);
  record.arrowRow = static_cast<uint16_t>(arrow / kMapColumns);
  record.targetColumn =
      FindTargetColumn(record.arrowRow, record.arrowColumn, markerCode, direction);
  record.direction = direction;
}
