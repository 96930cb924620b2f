// How the human model steers: short taps on a cursor key, chosen from what it
// saw. It weighs a tap now and another one at its next decision against the
// road it sees, moving the bicycle as the game does (a lean, once given, keeps
// pushing it sideways), and keeps the pair that stays clear longest, then
// delivers most, then keeps off rough ground, then leaves the bicycle leaning
// least.
#pragma once

#include <cstdint>
#include <vector>

#include "human_sight.h"
#include "steering.h"

struct Tap {
  uint64_t start = 0;  // first frame the key is held
  int frames = 0;
  Steering direction = Steering::kNone;
};

// The taps planned so far, in order; a tap never begins before the one
// before it has ended.
class TapSchedule {
 public:
  // Adds a tap at `start`, later if the last one is still held then.
  void Add(Tap tap);
  // The key held in `frame`.
  Steering KeyAt(uint64_t frame) const;
  // Forgets the taps that ended before `frame`.
  void Drop(uint64_t frame);
  const std::vector<Tap>& Taps() const { return taps_; }

 private:
  std::vector<Tap> taps_;
};

// The bicycle as the player knows it at the moment of a decision.
struct RiderSeen {
  int16_t riderX = 0;  // game units, 64 to the pixel
  int16_t lean = 0;
  int16_t speed = 0;  // road units a frame, 128 to the pixel
  int centreY = 0;    // the bicycle's middle on the screen
  // For each lean picture, the pixels of the bicycle that touch the road,
  // from its middle.
  std::vector<std::vector<std::pair<int, int>>> touching;
};

struct PlanTiming {
  int reaction = 0;  // frames from seeing to the key going down
  int interval = 0;  // frames to the next decision
};

// The tap to make (direction kNone: none) `timing.reaction` frames after the
// decision in `now`, with what is already scheduled.
Tap ChooseTap(const Sight& sight, const RiderSeen& rider, const TapSchedule& scheduled,
              uint64_t now, const PlanTiming& timing);
