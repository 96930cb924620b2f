#pragma once

#include <cstdint>

extern const uint8_t TitleAnimation[47];
// Where the title's pictures stand: the house, the animation over it, the masthead.
constexpr int16_t kTitleStillX = 99, kTitleStillY = 89;
constexpr int16_t kTitleAnimationX = 99, kTitleAnimationY = 71;
constexpr int16_t kTitleMastheadX = 32,
                  kTitleMastheadY = 20;  // frame offsets from sprite 194, then 0xFF

int16_t ShowTitleScreen();

// The running animation: the frame shown and the frames left until the next one.
struct TitleAnimationStateRecord {
  int16_t position;  // index into TitleAnimation
  int16_t delay;
};
extern TitleAnimationStateRecord TitleAnimationState;
