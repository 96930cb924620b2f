/*
 * Shows one of three instruction pages, chosen by an index from 0, and returns how the wait ended.
 */
#include "screens/instruction_pages.h"

#include "base/current_screen.h"
#include "base/flow_status.h"
#include "display/page_set.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/text_output.h"

namespace {

constexpr int16_t kPageCount = 3;
constexpr uint16_t kPageBudget = 1400;
constexpr GameScreen kPageScreens[kPageCount] = {
    GameScreen::kInstructions0, GameScreen::kInstructions1, GameScreen::kInstructions2};

}  // namespace

int16_t ShowInstructionPage(int16_t page) {
  // A page outside 0 to 2 draws nothing and returns at once with kScreenWaiting, the value on
  // which the wait loop keeps running.
  if (page < 0 || page >= kPageCount) return kScreenWaiting;
  OpenScreen(kPageScreens[page], kInstructionBoxes[page]);
  if (page < kPageCount - 1) {
    SetTextCursor(243, 160);
    PrintText("(~)");
  }
  FlipPages();
  return RunScreenWaitLoop({kPageBudget, ScreenAnswers::kEnter, nullptr});
}
