// How a ride ends: collisions counted in a test ride, the screens after a
// crash or the finish, and the fresh level for the next ride.
#include "ride/ride_outcome.h"

#include "flow/flow_status.h"
#include "ride/level_map.h"
#include "ride/ride_state.h"
#include "screens/crash_screen.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"

namespace {

constexpr int16_t kCrashKind = 0;  // the crash screen has one picture

bool IsCollision(int16_t status) {
  return status == kRideObstacleHit || status == kRideObjectHit;
}

}  // namespace

void CountTestRideHits(bool testRide) {
  RideStateRecord& ride = RideState;
  if (ride.hitHoldoff > 0) --ride.hitHoldoff;
  if (testRide && IsCollision(flowStatus)) {
    flowStatus = kRideRunning;
    if (ride.hitLatch == 0 && ride.hitHoldoff == 0) {
      ride.hitLatch = 1;
      ++ride.hitCount;
      ride.hitHoldoff = kHitHoldoff;
    }
  } else {
    ride.hitLatch = 0;
  }
}

bool EntersHighscoreTable(uint16_t score, uint16_t lastEntryScore) {
  return score > 0 && score >= lastEntryScore;
}

void RunEndSequence() {
  if (flowStatus == kRideEscape) flowStatus = kRideRunning;
  if (flowStatus == kRideObstacleHit) {
    if (IsCollision(RideState.endCode)) ShowCrashScreen(kCrashKind);
    ShowResultScreen();
    if (EntersHighscoreTable(score, HighscoreTable[kHighscoreEntries - 1].score)) {
      EnterHighscoreName();
    }
    ShowHighscoreTable();
    flowStatus = kRideObstacleHit;
  }
  LoadLevel();
}
