// The game's entry point and what it shows of itself to the outside: the
// hosts call GameMain on the PC and read GameSnapshot at every retrace.
#pragma once

#include <cstdint>

#include "base/current_screen.h"

// Takes the game's own arguments (host options already removed); returns the
// DOS exit code, always 0.
int GameMain(int argc, char** argv);

struct GameSnapshot {
  GameScreen screen;
  int16_t flowStatus;
  bool inRide;  // the ride's fields below are meaningful
  int32_t roadPosition;
  uint16_t viewY;
  int16_t speed;
  int16_t targetSpeed;
  int16_t progress;
  int16_t riderX;
  int16_t lean;
  int16_t leanFrame;
  int16_t deliveries;
  uint16_t hitCount;
  uint16_t liveScore;  // in a ride: what it would score if it ended now
  uint16_t score;      // the last ride's, from its result screen on
  bool testRide;       // "/Radfahrt": collisions are counted instead of ending the ride
  bool paused;         // the ride stands in its pause (P) until a key lets it go on
  char typedName[21];  // the name on the name entry screen, code page 437, zero-terminated
  // During a ride: the screen rectangle, in pixels, that holds the frames of
  // the rider's two layers as this frame draws them.
  int16_t riderLeft;
  int16_t riderTop;
  int16_t riderWidth;
  int16_t riderHeight;
};
GameSnapshot SnapshotGame();

// Whether a typed character may stand in a highscore name.
bool IsHighscoreNameCharacter(uint16_t key);
// The highscore table's file in the game's current directory: "DIE_ZEPO.HI".
const char* HighscoreFileName();

// Puts every subsystem's static state back to its power-on value.
void ResetGame();
