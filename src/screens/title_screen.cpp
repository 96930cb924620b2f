/*
 * Opens the title window, draws the still picture and the masthead, then hands AnimateTitle to
 * RunAnimatedScreen as the callback that moves the picture sequence on. Position and delay live in
 * TitleAnimationState, which ShowTitleScreen resets before the first frame is drawn.
 */
#include "screens/title_screen.h"

#include "base/current_screen.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_numbers.h"

const uint8_t TitleAnimation[47] = {
    0, 1, 2, 3, 4, 5, 6,  1,  2,  4, 5, 6, 0, 0, 13, 0, 0,  1,  2,  3,  4,  5,  6,    13,
    1, 2, 3, 4, 5, 6, 14, 15, 16, 1, 2, 5, 6, 7, 8,  9, 10, 11, 12, 14, 15, 16, 0xFF,
};

TitleAnimationStateRecord TitleAnimationState;

namespace {

constexpr uint8_t kAnimationEnd = 0xFF;
constexpr int16_t kFrameDelay = 6;  // display frames per animation frame
constexpr uint16_t kTitleBudget = 420;

void DrawAnimationFrame() {
  DrawSheetSprite(kTitleFirstFrame + TitleAnimation[TitleAnimationState.position], kTitleAnimationX,
                  kTitleAnimationY);
}

void AnimateTitle() {
  if (--TitleAnimationState.delay == 0) {
    TitleAnimationState.delay = kFrameDelay;
    // Looks one entry ahead so that the end mark is never drawn as a frame: after 45 * 6 = 270
    // calls position rests at 45, the last picture.
    if (TitleAnimation[TitleAnimationState.position + 1] != kAnimationEnd) {
      ++TitleAnimationState.position;
    }
  }
  DrawAnimationFrame();
}

}  // namespace

int16_t ShowTitleScreen() {
  OpenScreen(GameScreen::kTitle, kTitleBox);
  DrawSheetSprite(kTitleStill, kTitleStillX, kTitleStillY);
  DrawObjectSprite(kMasthead, kTitleMastheadX, kTitleMastheadY);
  // delay has to start above 0, because AnimateTitle decrements it before comparing it with 0.
  TitleAnimationState = {0, kFrameDelay};
  DrawAnimationFrame();
  return RunAnimatedScreen({kTitleBudget, ScreenAnswers::kEnter, AnimateTitle});
}
