// One ride: the start, the frame loop paced by the retrace, pause and the
// control keys, the end wait, and the screens that follow.
#include "ride/play_ride.h"

#include "base/current_screen.h"
#include "base/flow_status.h"
#include "base/switches.h"
#include "display/page_set.h"
#include "display/palette.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"
#include "input/input_poll.h"
#include "input/joystick.h"
#include "input/keyboard_handler.h"
#include "ride/collision_scan.h"
#include "ride/delivery_counter.h"
#include "ride/motion.h"
#include "ride/ride_outcome.h"
#include "ride/ride_state.h"
#include "ride/road_objects.h"
#include "screens/text_output.h"
#include "sprites/background_restore.h"
#include "sprites/compiled_sprite.h"
#include "sprites/erase_latch.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_info.h"
#include "sprites/sprite_numbers.h"

namespace {

constexpr int kEndWaitFrames = 105;
constexpr int16_t kCounterX = 248, kCounterY = 157;
constexpr int16_t kTensX = 267, kTensY = 173;
constexpr int16_t kUnitsX = 276, kUnitsY = 174;
constexpr int16_t kHitTilesX[3] = {0, 16, 32};
constexpr int16_t kHitCountX = 8, kHitCountY = 2;
constexpr int16_t kHitCountDigits = 5;

void StartRide() {
  currentScreen = GameScreen::kRide;
  RenderFullView();
  SetRideStartValues();
}

// Repairs the page about to be drawn where it showed things two frames back,
// then notes what this frame draws for the frame after next.
void EraseOldPicture() {
  // The rider, counter plate and road objects leave this page before the scroll and the new
  // drawing; DrawDeliveryCounter therefore has to redraw the plate every frame.
  RideStateRecord& ride = RideState;
  EraseRiderArea(ride.oldLayerAX, ride.oldLayerAY);
  EraseSpriteBox(kCounterPlate, kCounterX, kCounterY);
  EraseRoadObjects(ride.prevViewY, EraseRect);
  // viewY still holds the last frame's view here, because MoveAndScroll runs later. The next frame
  // erases with it, and by then that view is two frames old, matching the page it repairs.
  ride.prevViewY = viewY;
  if (testRideMode) {
    for (int16_t x : kHitTilesX) EraseSpriteBox(kFillTile, x, 0);
  }
  ride.oldLayerAX = ride.layerAX;
  ride.oldLayerAY = ride.layerAY;
  LatchPageState();
}

void MoveAndScroll() {
  PollInput();
  scrollDelta = UpdateProgressAndSpeed(viewY);
  Steer(KeyState.left[0] != 0, KeyState.right[0] != 0);
  ScrollStep();
}

void DrawRider() {
  RideStateRecord& ride = RideState;
  ChooseRiderSprites(SpriteInfo);
  // Both per-frame results are cleared before the scan, so a frame that skips CollisionScan does
  // not carry over the previous frame's papers or rough ground.
  ride.newDeliveries = 0;
  ride.onRough = false;
  if (DrawRiderLayerA(ride.layerASprite, ride.layerAX, ride.layerAY)) CollisionScan();
  DrawRiderLayerB(ride.layerBSprite, ride.layerBX, ride.layerBY);
}

void DrawDeliveryCounter() {
  DrawObjectSprite(kCounterPlate, kCounterX, kCounterY);
  DrawObjectSprite(DigitImage(RideState.deliveryTens), kTensX, kTensY);
  DrawObjectSprite(DigitImage(RideState.deliveryUnits), kUnitsX, kUnitsY);
}

void DrawHitCount() {
  for (int16_t x : kHitTilesX) DrawObjectSprite(kFillTile, x, 0);
  SetTextCursor(kHitCountX, kHitCountY);
  PrintNumber(RideState.hitCount, kHitCountDigits);
}

// The screen keeps the last picture for up to 105 frames; Esc cuts it short.
void EndWait() {
  // The code is saved before it is overwritten below. RunEndSequence reads it to tell a crash from
  // a finish, where flowStatus is still kRideRunning and no crash screen appears.
  RideState.endCode = flowStatus;
  for (int frame = 0; frame < kEndWaitFrames; ++frame) {
    WaitRetraceStart();
    PollInput();
    if (CurrentScanCode == kScanEsc) {
      // HandleControlKeys runs right after this wait in the same pass; an Esc left standing would
      // become kRideEscape and skip the result screens.
      CurrentScanCode = 0;
      break;
    }
  }
  // Crash and finish both leave with this code, which ends PlayRide's loop and opens the result
  // branch of RunEndSequence.
  flowStatus = kRideObstacleHit;
}

bool Fire1Down() { return KeyState.fire1[0] != 0; }

// Released after a key event and fire 1 up, a new key event or fire 1 down,
// and that released again.
void Pause() {
  ridePaused = true;
  // A fire 1 still held from riding would end the second loop at once, so this loop does not
  // finish while it is down.
  do PollInput();
  while (ScanCodeChange == 0 || Fire1Down());
  do PollInput();
  while (ScanCodeChange == 0 && !Fire1Down());
  do PollInput();
  while (ScanCodeChange == 0 || Fire1Down());
  ridePaused = false;
}

void HandleControlKeys() {
  if (CurrentScanCode == kScanEsc) {
    flowStatus = kRideEscape;
  } else if (CurrentScanCode == kScanP && flowStatus == kRideRunning) {
    Pause();
  }
  if (CurrentScanCode == kScanJ && KeyState.source[0] == kKeyboardSource) DetectJoystick();
  if ((CurrentScanCode == kScanK || CurrentScanCode == kScanT) &&
      KeyState.source[0] != kKeyboardSource) {
    KeyState.source[0] = kKeyboardSource;
  }
}

void RunFramePass() {
  RideStateRecord& ride = RideState;
  EraseOldPicture();
  MoveAndScroll();
  UpdateAndDrawRoadObjects(viewY, DrawSheetSprite);
  DrawRider();
  // This comes before the IsCollision check because it sets a test ride's collision code back to
  // kRideRunning, which keeps the ride out of EndWait.
  CountTestRideHits(testRideMode != 0);
  CountDeliveries();
  // Papers and figures created here have missed this frame's drawing and first appear in the next
  // pass.
  LaunchPapers();
  SpawnFigures(viewY);
  DrawDeliveryCounter();
  if (testRideMode) DrawHitCount();
  if (IsCollision(flowStatus)) {
    EndWait();
  } else {
    ShowFrontPage();
    if (ride.firstFrame) {
      FadeIn();
      ride.firstFrame = false;
    }
    // Reaching the ceiling is not enough: the bicycle must also have come to a stop before the end
    // wait begins.
    if (ride.progress == kProgressCeiling && ride.speed == 0) EndWait();
  }
  HandleControlKeys();
}

}  // namespace

bool ridePaused = false;

void PlayRide() {
  StartRide();
  do {
    RunFramePass();
  } while (flowStatus == kRideRunning);
  FadeOut();
  RunEndSequence();
}
