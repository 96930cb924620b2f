#pragma once

#include <cstdint>

extern const uint8_t TitleAnimation[47];  // frame offsets from sprite 194, then 0xFF

int16_t ShowTitleScreen();

// The running animation: the frame shown and the frames left until the next one.
struct TitleAnimationStateRecord {
  int16_t position;  // index into TitleAnimation
  int16_t delay;
};
extern TitleAnimationStateRecord TitleAnimationState;
