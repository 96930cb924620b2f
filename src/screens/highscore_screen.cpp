/*
 * Draws the highscore table from memory, one line per entry with place, name and score, then flips
 * the finished page into view and waits for any event.
 */
#include <cstring>

#include "base/current_screen.h"
#include "display/page_set.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/highscores.h"
#include "screens/text_output.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sprite_numbers.h"

namespace {

constexpr int16_t kFirstLineY = 65;
constexpr int16_t kLineHeight = 12;
constexpr int16_t kPlaceX = 86, kNameX = 98, kScoreX = 216;
constexpr uint16_t kTableBudget = 420;

// The file is not checked, so a name is printed only up to its twentieth
// character even when its terminator is missing.
void PrintEntryName(const HighscoreEntry& entry) {
  // One byte more than is copied, and zeroed, so the text ends even when all twenty characters are
  // used.
  char name[kHighscoreNameLength + 1] = {};
  std::memcpy(name, entry.name, kHighscoreNameLength);
  PrintText(name);
}

}  // namespace

int16_t ShowHighscoreTable() {
  OpenScreen(GameScreen::kHighscores, kHighscoreBox);
  DrawObjectSprite(kHeading, 32, 20);
  for (int16_t i = 0; i < kHighscoreEntries; ++i) {
    // Place 1 stands at y 65, place 8 at 65 + 12 * 7 = 149.
    const int16_t y = static_cast<int16_t>(kFirstLineY + kLineHeight * i);
    SetTextCursor(kPlaceX, y);
    PrintNumber(static_cast<uint16_t>(i + 1), 1);
    PutChar('.');
    SetTextCursor(kNameX, y);
    PrintEntryName(HighscoreTable[i]);
    SetTextCursor(kScoreX, y);
    // Three digits with leading zeros, so a score of 7 prints as 007.
    PrintNumber(HighscoreTable[i].score, 3);
  }
  FlipPages();
  return RunScreenWaitLoop({kTableBudget, ScreenAnswers::kAnyEvent, nullptr});
}
