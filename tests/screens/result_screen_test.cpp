// The result screen: the deliveries, the place or the no-place text, the
// remark and the score, compared with the window drawn from the texts as the
// player should read them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "base/flow_status.h"
#include "ride/ride_outcome.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"
#include "screens/text_output.h"
#include "screens_pc.h"
#include "sprites/compiled_sprite.h"

namespace screens_test {
namespace {

class ResultScreen : public ScreensPc {
 protected:
  // Sets the scores from the first place down, at most eight. Places not given keep what SetUp
  // left there.
  void SetTable(std::initializer_list<uint16_t> scores) {
    int i = 0;
    for (uint16_t s : scores) HighscoreTable[i++].score = s;
  }

  Picture Expected(const char* deliveries, const char* place, int remark) {
    OpenDialog(kResultBox);
    DrawObjectSprite(111, 32, 20);
    SetTextCursor(54, 119);
    PrintText(deliveries);
    // Printed where the deliveries text ended, without a new cursor position. Each deliveries text
    // therefore fills two lines: the plural ones begin with a line break to make up for being one
    // line shorter.
    PrintText(place);
    SetTextCursor(54, 73);
    PrintText(ClosingRemarks[remark]);
    return FlipAndCapture();
  }

  // Runs the screen, takes its picture in pass 4 and answers it in pass 5.
  Picture Shown(int16_t deliveries, int16_t progress, int16_t& result,
                const std::string& pictureName) {
    Picture picture;
    EveryRetrace([this, &picture, pictureName] {
      // Pass 1 has the full 2,100 on the timer. While the timer is still 0 the result is 2,101, so
      // nothing happens before the screen has started.
      const int pass = 2100 - ScreenTimer + 1;
      if (currentScreen != GameScreen::kResult) return;
      if (pass == 4 && picture.empty()) {
        picture = ShownPicture(host.lastScreen);
        SavePicture(host.lastScreen, pictureName);
      }
      // Space answers this screen, unlike the title screen, which ignores it.
      if (pass == 5) pc::KeyboardSendScanCode(0x39);
    });
    ScreenTimer = 0;
    result = ShowResultScreen(deliveries, progress);
    host.onRetrace = nullptr;
    return picture;
  }
};

// An initializer_list only points to its numbers, so a case must stay where it was initialized and
// not be built from a list that ends sooner.
struct ResultCase {
  int16_t deliveries, progress;
  std::initializer_list<uint16_t> table;
  const char* deliveriesText;
  const char* placeText;
  int remark;
  uint16_t score;
};

constexpr char kNoPlace[] = "Bestimmt willst Du's gleich nochmal\nprobieren?";

// The score is deliveries plus progress: 9 + 4 = 13. It ties with the last two places of its table
// and goes above them, to place 7. A score of 19 stays below the lowest entry of 20 and gets no
// place, and neither does 0 in an empty table. Progress 14 gives remark 15 / 5 = 3.
TEST_F(ResultScreen, ReportsDeliveriesPlaceAndRemark) {
  const ResultCase cases[] = {
      {0, 0, {}, "Du hast keinem Abonnenten DIE ZEPO\ngebracht.\n", kNoPlace, 0, 0},
      {1,
       3,
       {},
       "Du hast nur einem Abonnenten DIE ZEPO\ngebracht.\n",
       "Zusammen mit Deiner Strampel-Leistung\nkommst Du hiermit auf Platz 1.\n",
       0,
       4},
      {9,
       4,
       {90, 80, 80, 70, 20, 15, 13, 13},
       "\nDu hast 9 Abonnenten DIE ZEPO gebracht.\n",
       "Zusammen mit Deiner Strampel-Leistung\nkommst Du hiermit auf Platz 7.\n",
       1,
       13},
      {10,
       99,
       {90, 80, 80, 70, 60, 50, 40, 30},
       "\nDu hast 10 Abonnenten DIE ZEPO gebracht.\n",
       "Zusammen mit Deiner Strampel-Leistung\nkommst Du hiermit auf Platz 1.\n",
       20,
       109},
      {5,
       14,
       {90, 80, 70, 60, 50, 40, 30, 20},
       "\nDu hast 5 Abonnenten DIE ZEPO gebracht.\n",
       kNoPlace,
       3,
       19},
  };
  for (const ResultCase& c : cases) {
    SetUp();
    SetTable(c.table);
    // Drawn before the screen runs, from fixed texts and not from the score, so a wrong place or
    // remark cannot slip into both pictures.
    const Picture expected = Expected(c.deliveriesText, c.placeText, c.remark);
    // The screen gets deliveries and progress as arguments but not the score, so the global must
    // be set before it is shown.
    score = RideScore(c.deliveries, c.progress);
    EXPECT_EQ(score, c.score);
    int16_t result = 0;
    const Picture shown = Shown(c.deliveries, c.progress, result,
                                "unit-result-" + std::to_string(c.deliveries) +
                                    "-deliveries-progress-" + std::to_string(c.progress) + ".png");
    EXPECT_TRUE(SamePicture(expected, shown))
        << c.deliveries << " deliveries, progress " << c.progress;
    EXPECT_EQ(result, kScreenAnswered);
    TearDown();
  }
}

}  // namespace
}  // namespace screens_test
