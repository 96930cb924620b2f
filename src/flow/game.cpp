#include "flow/game.h"

#include <cstring>

#include "base/base_reset.h"
#include "base/flow_status.h"
#include "base/switches.h"
#include "display/display_reset.h"
#include "display/scroll_renderer.h"
#include "flow/main_loop.h"
#include "flow/start_up.h"
#include "flow/version_banner.h"
#include "input/input_reset.h"
#include "ride/play_ride.h"
#include "ride/ride_outcome.h"
#include "ride/ride_reset.h"
#include "ride/ride_state.h"
#include "screens/exit_screen.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"
#include "screens/screens_reset.h"
#include "sprites/sprites_reset.h"

namespace {

void HandleSwitch(const char* argument) {
  if (std::strcmp(argument, "/v") == 0) ShowVersionBanner();
  if (std::strcmp(argument, "/Radfahrt") == 0) testRideMode = 1;
}

}  // namespace

int GameMain(int argc, char** argv) {
  if (argc > 1) HandleSwitch(argv[1]);
  StartUp();
  LoadGameData();
  flowStatus = 0;
  RunMainLoop();
  ShowExitScreen();
  ShutDown();
  return 0;
}

GameSnapshot SnapshotGame() {
  GameSnapshot snapshot{};
  snapshot.screen = currentScreen;
  snapshot.flowStatus = flowStatus;
  snapshot.inRide = currentScreen == GameScreen::kRide;
  snapshot.roadPosition = RideState.roadPosition;
  snapshot.viewY = viewY;
  snapshot.speed = RideState.speed;
  snapshot.targetSpeed = RideState.targetSpeed;
  snapshot.progress = RideState.progress;
  snapshot.riderX = RideState.riderX;
  snapshot.lean = RideState.lean;
  snapshot.leanFrame = RideState.leanFrame;
  snapshot.deliveries = RideState.deliveries;
  snapshot.hitCount = RideState.hitCount;
  snapshot.liveScore = RideScore(RideState.deliveries, RideState.progress);
  snapshot.score = score;
  snapshot.testRide = testRideMode != 0;
  snapshot.paused = snapshot.inRide && ridePaused;
  static_assert(sizeof snapshot.typedName == sizeof NameEntry.name, "a whole name");
  std::memcpy(snapshot.typedName, NameEntry.name, sizeof snapshot.typedName);
  snapshot.typedName[sizeof snapshot.typedName - 1] = '\0';
  return snapshot;
}

bool IsHighscoreNameCharacter(uint16_t key) { return IsNameCharacter(key); }

const char* HighscoreFileName() { return kHighscoreFile; }

void ResetGame() {
  ResetBaseSubsystem();
  ResetDisplaySubsystem();
  ResetSpritesSubsystem();
  ResetInputSubsystem();
  ResetRideSubsystem();
  ResetScreensSubsystem();
}
