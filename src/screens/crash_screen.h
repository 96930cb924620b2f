#pragma once

#include <cstdint>

struct CrashScreenEntry {
  int16_t pictureX;
  int16_t pictureY;
  int16_t pictureSprite;
  int16_t textX;
  int16_t textY;
  const char* text;
};
extern const CrashScreenEntry CrashScreenEntries[1];
// Where the animation's frames are drawn.
constexpr int16_t kCrashAnimationX = 150, kCrashAnimationY = 94;

int16_t ShowCrashScreen(int16_t kind);

// The running animation: the frame shown and the frames left until the next one.
struct CrashAnimationStateRecord {
  int16_t step;  // 0..7: frame 185 + step
  int16_t delay;
};
extern CrashAnimationStateRecord CrashAnimationState;
