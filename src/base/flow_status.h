// The program's one shared status word: screens leave their result here and
// the ride keeps its state in it.
#pragma once

#include <cstdint>

extern int16_t flowStatus;

// The values a screen leaves in flowStatus and returns.
enum ScreenResult : int16_t {
  kScreenWaiting = 0,
  kScreenEscape = -1,
  kScreenAnswered = 1,
  kScreenBudgetSpent = 2,
};

// The ride's values of flowStatus.
constexpr int16_t kRideRunning = 0;
constexpr int16_t kRideEscape = -1;
constexpr int16_t kRideObstacleHit = -2;  // also: the ride went through its end wait
constexpr int16_t kRideObjectHit = -3;
