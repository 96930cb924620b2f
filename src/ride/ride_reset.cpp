// The ride's state back to its power-on values, for tests.
#include "ride/ride_reset.h"

#include "ride/play_ride.h"
#include "ride/ride_state.h"
#include "ride/road_objects.h"

void ResetRideSubsystem() {
  RideState = RideStateRecord{};
  FigurePool = ObjectPool<RoadsideFigure>{};
  CrossingPool = ObjectPool<CrossingObject>{};
  PaperPool = ObjectPool<ThrownPaper>{};
  figureCursor = 0;
  ridePaused = false;
}
