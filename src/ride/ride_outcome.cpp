// How a ride ends: the screens after a crash or the finish, and the fresh
// level for the next ride.
#include "ride/ride_outcome.h"

#include "base/flow_status.h"
#include "base/level_map.h"
#include "ride/ride_state.h"
#include "screens/crash_screen.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"

namespace {

constexpr int16_t kCrashKind = 0;  // the crash screen has one picture

}  // namespace

uint16_t RideScore(int16_t deliveries, int16_t progress) {
  return static_cast<uint16_t>(deliveries + progress);
}

bool EntersHighscoreTable(uint16_t rideScore) { return HighscorePlaceIndex(rideScore) >= 0; }

void RunEndSequence() {
  if (flowStatus == kRideEscape) flowStatus = kRideRunning;
  if (flowStatus == kRideObstacleHit) {
    if (IsCollision(RideState.endCode)) ShowCrashScreen(kCrashKind);
    score = RideScore(RideState.deliveries, RideState.progress);
    ShowResultScreen(RideState.deliveries, RideState.progress);
    if (EntersHighscoreTable(score)) EnterHighscoreName();
    ShowHighscoreTable();
    flowStatus = kRideObstacleHit;
  }
  LoadLevel();
}
