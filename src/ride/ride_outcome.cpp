// How a ride ends: the screens after a crash or the finish, and the fresh
// level for the next ride.
#include "ride/ride_outcome.h"

#include "flow/flow_status.h"
#include "ride/level_map.h"
#include "ride/ride_state.h"
#include "screens/crash_screen.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"

namespace {

constexpr int16_t kCrashKind = 0;  // the crash screen has one picture

}  // namespace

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
