/*
 * Keeps the one shared value for the visible screen and turns such values into fixed text names,
 * string literals that callers never free.
 */
#include "base/current_screen.h"

GameScreen currentScreen = GameScreen::kBanner;

const char* GameScreenName(GameScreen screen) {
  switch (screen) {
    case GameScreen::kBanner:
      return "banner";
    case GameScreen::kTitle:
      return "title";
    case GameScreen::kHighscores:
      return "highscores";
    case GameScreen::kInstructions0:
      return "instructions0";
    case GameScreen::kInstructions1:
      return "instructions1";
    case GameScreen::kInstructions2:
      return "instructions2";
    case GameScreen::kRide:
      return "ride";
    case GameScreen::kCrash:
      return "crash";
    case GameScreen::kResult:
      return "result";
    case GameScreen::kNameEntry:
      return "nameEntry";
    case GameScreen::kExit:
      return "exit";
  }
  // Reached only by a value outside the enumerators, such as 11 cast to GameScreen: the cases
  // cover 0 to 10.
  return "banner";
}
