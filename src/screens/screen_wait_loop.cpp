/*
 * Keeps a drawn screen up, with a fade at either end, until an answer, Esc or a spent budget ends
 * it. Each pass polls the input, lets DecideAnswer set flowStatus and counts ScreenTimer down;
 * flowStatus is both the loop's condition and its result.
 */
#include "screens/dialog.h"

#include "base/flow_status.h"
#include "display/page_set.h"
#include "display/palette.h"
#include "display/playfield_data.h"
#include "display/video_mode.h"
#include "input/input_poll.h"
#include "input/keyboard_handler.h"

uint16_t ScreenTimer = 0;

namespace {

bool FirePressed() { return KeyState.fire1[0] != 0; }

// What this pass's poll says to the screen; flowStatus stays 0 when nothing counts.
void DecideAnswer(ScreenAnswers answers) {
  if (answers == ScreenAnswers::kAnyEvent) {
    if (CurrentScanCode == kScanEsc) {
      flowStatus = kScreenEscape;
    } else if (CurrentScanCode != PreviousScanCode || FirePressed()) {
      flowStatus = kScreenAnswered;
    }
    return;
  }
  // Fire is tested after Esc, so with both in one pass the screen counts as answered; under
  // kAnyEvent Esc wins.
  if (CurrentScanCode == kScanEsc) flowStatus = kScreenEscape;
  if (CurrentScanCode == kScanEnter || FirePressed()) flowStatus = kScreenAnswered;
}

}  // namespace

int16_t RunScreenWaitLoop(const ScreenWait& wait) {
  flowStatus = kScreenWaiting;
  // A mere change of scan code answers such a screen, so the keys are settled before the first
  // poll.
  if (wait.answers == ScreenAnswers::kAnyEvent) SettleKeys();
  ScreenTimer = wait.budget;
  bool firstPass = true;
  do {
    if (wait.animate != nullptr) {
      wait.animate();
    } else {
      WaitRetraceStart();
    }
    if (firstPass) {
      FadeIn();
      firstPass = false;
    }
    PollInput();
    DecideAnswer(wait.answers);
    --ScreenTimer;
    // Comes after DecideAnswer, so in the last pass the spent budget replaces an answer.
    if (ScreenTimer == 0) flowStatus = kScreenBudgetSpent;
    if (wait.animate != nullptr) FlipPages();
  } while (flowStatus == kScreenWaiting);
  FadeOut();
  return flowStatus;
}

int16_t RunAnimatedScreen(const ScreenWait& wait) {
  CopyBackToClean();
  // The picture is saved before the flip and then copied to the new back page, so both pages start
  // out alike.
  FlipPages();
  CopyCleanToBack();
  const int16_t result = RunScreenWaitLoop(wait);
  LoadPlayfieldData();
  return result;
}
