// What the tools' players read off the game in a ride: when the road starts
// to move, where the rider is on the map, whether the ride is won.
#pragma once

#include <cstdint>

#include "flow/game.h"
#include "ride/motion.h"
#include "ride/ride_state.h"

constexpr uint64_t kRideCountdown = kCountdownFrames;  // the road stands still this long
constexpr int kRiderRowsBelowTop = 10;  // the rider rides 160 pixels below the top of the screen

// The map row at the top of the screen.
inline uint16_t TopRow(const GameSnapshot& snapshot) { return snapshot.viewY >> 5; }

// Past the finish and come to rest: the ride is won.
inline bool RestsAfterFinish(const GameSnapshot& snapshot) {
  return snapshot.progress == kProgressCeiling && snapshot.speed == 0;
}
