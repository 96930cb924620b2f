// The ride's state back to its power-on values, for tests.
#include "ride/ride_reset.h"

#include <cstring>

#include "ride/level_map.h"
#include "ride/ride_state.h"
#include "ride/road_objects.h"

void ResetRideSubsystem() {
  RideState = RideStateRecord{};
  RestoreState = RestoreStateRecord{};
  figurePool = ObjectPool<RoadsideFigure>{};
  crossingPool = ObjectPool<CrossingObject>{};
  paperPool = ObjectPool<ThrownPaper>{};
  figureCursor = 0;
  std::memset(LevelMap, 0, sizeof LevelMap);
}
