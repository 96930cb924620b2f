// The highscore table screen, including a damaged file: names without their
// terminator, bytes the font has no glyph for, scores out of order.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "base/flow_status.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/highscores.h"
#include "screens/text_output.h"
#include "screens_pc.h"
#include "sprites/compiled_sprite.h"

namespace screens_test {
namespace {

class HighscoreScreen : public ScreensPc {
 protected:
  // The window drawn from the lines the player should read.
  Picture Expected(const char* const lines[8][3]) {
    // Draws the eight places 12 lines apart, from y 65 to 149, with the place number, the name and
    // the score each at its own x.
    OpenDialog(kHighscoreBox);
    DrawObjectSprite(110, 32, 20);
    for (int i = 0; i < 8; ++i) {
      const int16_t y = static_cast<int16_t>(65 + 12 * i);
      SetTextCursor(86, y);
      PrintText(lines[i][0]);
      SetTextCursor(98, y);
      PrintText(lines[i][1]);
      SetTextCursor(216, y);
      PrintText(lines[i][2]);
    }
    return FlipAndCapture();
  }

  Picture Shown(int16_t& result) {
    Picture picture;
    ScreenTimer = 0;
    EveryRetrace([this, &picture] {
      if (currentScreen != GameScreen::kHighscores) return;
      // The first pass has the full 420 on the timer and counts as 1, so pass 3 is a timer of 418.
      // Before the screen sets its budget the timer is 0, which gives 421 and matches neither pass
      // below.
      const int pass = 420 - ScreenTimer + 1;
      // Keeps the first picture of the pass if the retrace comes more than once.
      if (pass == 3 && picture.empty()) {
        picture = ShownPicture(host.lastScreen);
        SavePicture(host.lastScreen, "unit-highscores-damaged-file.png");
      }
      if (pass == 4) pc::KeyboardSendScanCode(0x1C);
    });
    result = ShowHighscoreTable();
    host.onRetrace = nullptr;
    return picture;
  }
};

TEST_F(HighscoreScreen, DamagedFileShowsBoundedNamesAndNothingForUnknownBytes) {
  // The file holds 8 places of 23 bytes: 21 for the name with its terminator, then the score with
  // its low byte first.
  std::string file(184, '\0');
  file.replace(0, 21, std::string(21, 'A'));  // no terminator at all
  file[21] = 5;                               // and a score lower than the next
  // The bytes 0xFF, # and 1 have no glyph and must take no room either, so the name reads Bob.
  file.replace(23, 6, std::string("Bo\xFF#b\x01", 6));
  // 0x39 is 57 and 0x30 * 256 is 12,288, together 12,345.
  file[23 + 21] = static_cast<char>(0x39);
  file[23 + 22] = static_cast<char>(0x30);  // 12345: shown as its last three digits
  file.replace(46, 8, "Die Zepo");
  file[46 + 21] = 42;
  std::ofstream(dir / "DIE_ZEPO.HI", std::ios::binary) << file;
  LoadHighscores();

  // The file has 21 letters in a row, but the screen must stop after 20 and not run on into the
  // score bytes. The place with score 5 also stays above the one with 12,345, so nothing is sorted
  // on the way to the screen.
  const std::string twentyAs(20, 'A');
  const char* const lines[8][3] = {
      {"1.", twentyAs.c_str(), "005"},
      {"2.", "Bob", "345"},
      {"3.", "Die Zepo", "042"},
      {"4.", "", "000"},
      {"5.", "", "000"},
      {"6.", "", "000"},
      {"7.", "", "000"},
      {"8.", "", "000"},
  };
  const Picture expected = Expected(lines);
  int16_t result = 0;
  EXPECT_TRUE(SamePicture(expected, Shown(result)));
  EXPECT_EQ(result, kScreenAnswered);
}

TEST_F(HighscoreScreen, MissingFileShowsEightEmptyPlacesAndEndsAfterItsBudget) {
  const char* const lines[8][3] = {
      {"1.", "", "000"}, {"2.", "", "000"}, {"3.", "", "000"}, {"4.", "", "000"},
      {"5.", "", "000"}, {"6.", "", "000"}, {"7.", "", "000"}, {"8.", "", "000"},
  };
  const Picture expected = Expected(lines);
  Picture picture;
  ScreenTimer = 0;
  EveryRetrace([this, &picture] {
    // A timer of 418 is the third pass. No key is sent, so the screen ends by its budget.
    if (currentScreen == GameScreen::kHighscores && ScreenTimer == 418 && picture.empty()) {
      picture = ShownPicture(host.lastScreen);
    }
  });
  EXPECT_EQ(ShowHighscoreTable(), kScreenBudgetSpent);
  host.onRetrace = nullptr;
  EXPECT_TRUE(SamePicture(expected, picture));
}

}  // namespace
}  // namespace screens_test
