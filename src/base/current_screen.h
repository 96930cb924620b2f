// Which screen the player sees. Each screen sets it as it opens; the hosts
// read it at every retrace.
#pragma once

#include <cstdint>

enum class GameScreen : uint8_t {
  kBanner,
  kTitle,
  kHighscores,
  kInstructions0,
  kInstructions1,
  kInstructions2,
  kRide,
  kCrash,
  kResult,
  kNameEntry,
  kExit,
};
extern GameScreen currentScreen;
const char* GameScreenName(GameScreen screen);  // "banner", "title", ...
