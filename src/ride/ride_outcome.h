// The end of a ride: test-ride counting and the end sequence of screens.
#pragma once

#include <cstdint>

#include "base/flow_status.h"

constexpr int16_t kHitHoldoff = 35;  // frames after a counted collision

inline bool IsCollision(int16_t status) {
  return status == kRideObstacleHit || status == kRideObjectHit;
}

// After the rider is drawn: in a test ride a collision code in flowStatus is
// taken back and the contact counted once, no sooner than kHitHoldoff frames
// after the last counted one.
void CountTestRideHits(bool testRide);
// A ride's score: its deliveries plus how far it got.
uint16_t RideScore(int16_t deliveries, int16_t progress);
// Whether a score earns the name entry: it takes a place in the table.
bool EntersHighscoreTable(uint16_t rideScore);
// After the frame loop and the fade: crash and result screens, name entry
// and highscore table for a ride that went through its end wait; then the
// level is read again so every arrow is back.
void RunEndSequence();
