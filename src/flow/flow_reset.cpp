/*
 * Returns the flow state, the test ride switch, the random generator and the staging buffer to
 * their start values, so that a new run begins alike.
 */
#include "flow/flow_reset.h"

#include <cstring>

#include "flow/flow_status.h"
#include "flow/game.h"
#include "flow/main_loop.h"
#include "flow/random.h"
#include "flow/start_up.h"

void ResetFlowSubsystem() {
  flowStatus = 0;
  testRideMode = 0;
  levelSetIndex = 0;
  currentScreen = GameScreen::kBanner;
  std::memset(StagingBuffer, 0, sizeof StagingBuffer);
  ResetRandom();
}
