/*
 * Runs the game from its command line to its exit code, and gives a host a view of it from
 * outside. GameMain handles the switch, starts up, loads the data and stays in the main loop until
 * that returns; the exit screen and shut-down follow. SnapshotGame gathers values from the globals
 * of the flow, ride, display and screens into one struct and changes none of them.
 */
#include "flow/game.h"

#include <algorithm>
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
#include "sprites/sprite_info.h"
#include "sprites/sprites_reset.h"

namespace {

// The comparison is exact, including case; any other argument is ignored without a message.
void HandleSwitch(const char* argument) {
  if (std::strcmp(argument, "/v") == 0) ShowVersionBanner();
  if (std::strcmp(argument, "/Radfahrt") == 0) testRideMode = 1;
}

struct ScreenBox {
  int left, top, right, bottom;
};

// A sprite's frame, margins included, with its top left corner at x, y.
ScreenBox SpriteFrameBox(uint16_t sprite, int16_t x, int16_t y) {
  // A sprite number past the table gives an empty box at x, y instead of a read beyond SpriteInfo.
  if (sprite >= kSpriteCount) return ScreenBox{x, y, x, y};
  const SpriteInfoRecord& info = SpriteInfo[sprite];
  return ScreenBox{x, y, x + SpriteFrameWidth(info), y + SpriteFrameHeight(info)};
}

// The smallest rectangle around both layers: frames spanning 100 to 132 and 90 to 130 across give
// left 90 and width 42. An empty box still stretches it to its point.
void SnapshotRiderBox(GameSnapshot& snapshot) {
  const ScreenBox a = SpriteFrameBox(RideState.layerASprite, RideState.layerAX, RideState.layerAY);
  const ScreenBox b = SpriteFrameBox(RideState.layerBSprite, RideState.layerBX, RideState.layerBY);
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  snapshot.riderLeft = static_cast<int16_t>(left);
  snapshot.riderTop = static_cast<int16_t>(top);
  snapshot.riderWidth = static_cast<int16_t>(std::max(a.right, b.right) - left);
  snapshot.riderHeight = static_cast<int16_t>(std::max(a.bottom, b.bottom) - top);
}

}  // namespace

int GameMain(int argc, char** argv) {
  // Only the first argument is looked at, so the two switches cannot be combined.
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
  // The copy takes the name field whole, so the last byte is forced to zero to end the string
  // whatever the field holds.
  snapshot.typedName[sizeof snapshot.typedName - 1] = '\0';
  // Outside a ride the rectangle keeps the zeros from the initialisation above.
  if (snapshot.inRide) SnapshotRiderBox(snapshot);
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
