/*
 * Puts the state behind the screens back to its start values; the highscore table is emptied in
 * memory, while its file is not touched.
 */
#include "screens/screens_reset.h"

#include <cstring>

#include "screens/crash_screen.h"
#include "screens/dialog.h"
#include "screens/highscores.h"
#include "screens/result_screen.h"
#include "screens/text_output.h"
#include "screens/title_screen.h"

void ResetScreensSubsystem() {
  SelectFont(0);
  SetTextCursor(0, 0);
  score = 0;
  ScreenTimer = 0;
  TitleAnimationState = {0, 0};
  CrashAnimationState = {0, 0};
  std::memset(HighscoreTable, 0, sizeof HighscoreTable);
  std::memset(&NameEntry, 0, sizeof NameEntry);
}
