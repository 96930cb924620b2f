/*
 * Reports a ride: the number of deliveries, the place its score takes and a closing remark. The
 * place is only looked up here, and the table stays unchanged. The texts share the one text
 * cursor, so the order of the print calls decides where they appear.
 */
#include "screens/result_screen.h"

#include "base/current_screen.h"
#include "display/page_set.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/highscores.h"
#include "screens/text_output.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sprite_numbers.h"

uint16_t score = 0;

namespace {

constexpr int16_t kTextX = 54;
constexpr int16_t kRemarkY = 73;
constexpr int16_t kDeliveriesY = 119;
constexpr uint16_t kResultBudget = 2100;

const char kNoDelivery[] = "Du hast keinem Abonnenten DIE ZEPO\ngebracht.\n";
const char kOneDelivery[] = "Du hast nur einem Abonnenten DIE ZEPO\ngebracht.\n";
// The leading line feed makes this text two lines long like the two others, so the place text
// below starts at the same height in each case.
const char kDeliveriesBefore[] = "\nDu hast ";
const char kDeliveriesAfter[] = " Abonnenten DIE ZEPO gebracht.\n";
const char kPlaceBefore[] = "Zusammen mit Deiner Strampel-Leistung\nkommst Du hiermit auf Platz ";
const char kPlaceAfter[] = ".\n";
const char kNoPlace[] = "Bestimmt willst Du's gleich nochmal\nprobieren?";

// A number without leading zeros, for counts of up to three digits.
int16_t DigitsFor(uint16_t value) {
  if (value < 10) return 1;
  if (value < 100) return 2;
  return 3;
}

void PrintDeliveries(int16_t deliveries) {
  if (deliveries == 0) {
    PrintText(kNoDelivery);
  } else if (deliveries == 1) {
    PrintText(kOneDelivery);
  } else {
    PrintText(kDeliveriesBefore);
    const uint16_t count = static_cast<uint16_t>(deliveries);
    // The width of 1 avoids a leading zero: 7 prints as 7, not as 07.
    PrintNumber(count, count < 10 ? 1 : 2);
    PrintText(kDeliveriesAfter);
  }
}

void PrintPlace() {
  const int16_t index = HighscorePlaceIndex(score);
  if (index < 0) {
    PrintText(kNoPlace);
    return;
  }
  // The index counts from 0 and the printed place from 1, so index 0 reads as Platz 1.
  const uint16_t place = static_cast<uint16_t>(index + 1);
  PrintText(kPlaceBefore);
  PrintNumber(place, DigitsFor(place));
  PrintText(kPlaceAfter);
}

}  // namespace

int16_t ShowResultScreen(int16_t deliveries, int16_t progress) {
  OpenScreen(GameScreen::kResult, kResultBox);
  DrawObjectSprite(kMasthead, 32, 20);
  SetTextCursor(kTextX, kDeliveriesY);
  PrintDeliveries(deliveries);
  // Has to follow PrintDeliveries directly, because it prints on from where that left the cursor.
  // The remark sets its own position and can come last although it stands higher up.
  PrintPlace();
  SetTextCursor(kTextX, kRemarkY);
  PrintText(ClosingRemarks[ClosingRemarkIndex(progress)]);
  FlipPages();
  return RunScreenWaitLoop({kResultBudget, ScreenAnswers::kAnyEvent, nullptr});
}
