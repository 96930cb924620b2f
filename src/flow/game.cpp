#include "flow/game.h"

#include <cstring>

#include "display/display_reset.h"
#include "display/scroll_renderer.h"
#include "flow/flow_reset.h"
#include "flow/flow_status.h"
#include "flow/main_loop.h"
#include "flow/start_up.h"
#include "flow/version_banner.h"
#include "input/input_reset.h"
#include "ride/ride_reset.h"
#include "ride/ride_state.h"
#include "screens/exit_screen.h"
#include "screens/screens_reset.h"
#include "sprites/sprites_reset.h"

GameScreen currentScreen = GameScreen::kBanner;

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
  currentScreen = GameScreen::kExit;
  ShowExitScreen();
  ShutDown();
  return 0;
}

const char* GameScreenName(GameScreen screen) {
  switch (screen) {
    case GameScreen::kBanner: return "banner";
    case GameScreen::kTitle: return "title";
    case GameScreen::kHighscores: return "highscores";
    case GameScreen::kInstructions0: return "instructions0";
    case GameScreen::kInstructions1: return "instructions1";
    case GameScreen::kInstructions2: return "instructions2";
    case GameScreen::kRide: return "ride";
    case GameScreen::kCrash: return "crash";
    case GameScreen::kResult: return "result";
    case GameScreen::kNameEntry: return "nameEntry";
    case GameScreen::kExit: return "exit";
  }
  return "banner";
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
  return snapshot;
}

void ResetGame() {
  ResetFlowSubsystem();
  ResetDisplaySubsystem();
  ResetSpritesSubsystem();
  ResetInputSubsystem();
  ResetRideSubsystem();
  ResetScreensSubsystem();
}
