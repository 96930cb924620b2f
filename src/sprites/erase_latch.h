// The page state latched in each frame, so that the next frame erases exactly
// the bytes drawn into the page it is about to draw again.
#pragma once

#include <cstdint>

struct RestoreStateRecord {
  uint16_t frontPage;
  uint16_t cleanPage;
  int16_t viewFine;
  int16_t horizontalFine;
};
extern RestoreStateRecord RestoreState;

void LatchPageState();
