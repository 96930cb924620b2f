/*
 * Shows the exit window and returns how the wait ended: by any event, by Esc or after 700 passes.
 */
#include "screens/exit_screen.h"

#include "base/current_screen.h"
#include "display/page_set.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"

namespace {

constexpr uint16_t kExitBudget = 700;

}  // namespace

int16_t ShowExitScreen() {
  OpenScreen(GameScreen::kExit, kExitBox);
  FlipPages();
  return RunScreenWaitLoop({kExitBudget, ScreenAnswers::kAnyEvent, nullptr});
}
