/*
 * Shows the crash window: a fixed picture and a line of text, with a short animation that plays
 * while the screen waits. ShowCrashScreen draws the still parts and the first animation frame,
 * then hands AnimateCrash to the wait loop, and the two share CrashAnimationState.
 */
#include "screens/crash_screen.h"

#include "base/current_screen.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/text_output.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_numbers.h"

const CrashScreenEntry CrashScreenEntries[1] = {
    {64, 43, 184, 70, 157, "Autsch - war das 'ne harte Landung!"},
};

CrashAnimationStateRecord CrashAnimationState;

namespace {

constexpr int16_t kLastAnimationStep = 7;  // frame 192
constexpr int16_t kFrameDelay = 12;        // display frames per animation frame
constexpr uint16_t kCrashBudget = 280;
constexpr int16_t kCrashKinds = sizeof CrashScreenEntries / sizeof CrashScreenEntries[0];

void DrawAnimationFrame() {
  DrawSheetSprite(static_cast<uint16_t>(kCrashFirstFrame + CrashAnimationState.step),
                  kCrashAnimationX, kCrashAnimationY);
}

void AnimateCrash() {
  if (--CrashAnimationState.delay == 0) {
    CrashAnimationState.delay = kFrameDelay;
    // The last frame stays once reached. At 12 calls a step that is the 84th call, well inside the
    // budget of 280.
    if (CrashAnimationState.step < kLastAnimationStep) ++CrashAnimationState.step;
  }
  DrawAnimationFrame();
}

}  // namespace

int16_t ShowCrashScreen(int16_t kind) {
  // A kind outside the table falls back to the first entry.
  const CrashScreenEntry& entry = CrashScreenEntries[kind >= 0 && kind < kCrashKinds ? kind : 0];
  OpenScreen(GameScreen::kCrash, kCrashBox);
  DrawSheetSprite(static_cast<uint16_t>(entry.pictureSprite), entry.pictureX, entry.pictureY);
  SetTextCursor(entry.textX, entry.textY);
  PrintText(entry.text);
  // The previous showing may have left the step at its end.
  CrashAnimationState = {0, kFrameDelay};
  DrawAnimationFrame();
  return RunAnimatedScreen({kCrashBudget, ScreenAnswers::kAnyEvent, AnimateCrash});
}
