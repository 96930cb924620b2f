/*
 * Puts the base globals back to their starting values; a loaded road is wiped too and must be
 * loaded again.
 */
#include "base/base_reset.h"

#include <cstring>

#include "base/current_screen.h"
#include "base/flow_status.h"
#include "base/level_map.h"
#include "base/random.h"
#include "base/staging_buffer.h"
#include "base/switches.h"

void ResetBaseSubsystem() {
  flowStatus = 0;
  testRideMode = 0;
  levelSetIndex = 0;
  currentScreen = GameScreen::kBanner;
  std::memset(StagingBuffer, 0, sizeof StagingBuffer);
  std::memset(LevelMap, 0, sizeof LevelMap);
  ResetRandom();
}
