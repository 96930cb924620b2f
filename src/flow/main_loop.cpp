/*
 * Alternates between the attract cycle and rides until flowStatus reads kScreenEscape. The title
 * and highscore screens take turns until the title ends for another reason than its time budget;
 * an answer leads through the instruction pages to the ride.
 */
#include "flow/main_loop.h"

#include "base/flow_status.h"
#include "base/level_map.h"
#include "display/scroll_renderer.h"
#include "display/video_memory.h"
#include "ride/play_ride.h"
#include "ride/ride_state.h"
#include "screens/highscores.h"
#include "screens/instruction_pages.h"
#include "screens/title_screen.h"

namespace {

struct LevelSet {
  uint16_t playfieldWidth;  // pixels
};
constexpr LevelSet kLevelSets[] = {{320}};
constexpr int kInstructionPages = 3;

}  // namespace

void RunMainLoop() {
  do {
    if (AttractCycle() != kScreenEscape) PlayRide();
  } while (flowStatus != kScreenEscape);
}

int16_t AttractCycle() {
  ResetRoadPosition();
  while (ShowTitleScreen() == kScreenBudgetSpent) {
    ShowHighscoreTable();
  }
  if (flowStatus == kScreenAnswered) {
    for (int16_t page = 0; page < kInstructionPages; ++page) {
      if (ShowInstructionPage(page) == kScreenEscape) {
        // Escape here only skips the remaining pages; left in flowStatus it would end the game
        // instead of starting the ride.
        flowStatus = kScreenAnswered;
        break;
      }
    }
  }
  return flowStatus;
}

void ResetRoadPosition() {
  // 320 / 16 = 20 map entries a row.
  SetMapStride(kLevelSets[levelSetIndex].playfieldWidth / kBlockSize);
  RideState.roadPosition = kStartRoadPosition;
  horizontalFine = 0;
  // 64 road units make one step of viewY, half a line.
  viewY = static_cast<uint16_t>(RideState.roadPosition >> 6);
  viewFine = 0;
  scrollDelta = 0;
}
