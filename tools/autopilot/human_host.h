// The host a human model plays through: it answers the screens, and in the
// ride it looks at the screen, decides at most once an interval, and steers
// by short taps a reaction time after it looked, each tap a little early or
// late and a little long or short, from a seeded random source.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "host/desktop/frame_driver.h"
#include "human_planner.h"
#include "human_sight.h"
#include "platform/pc.h"
#include "steering_keys.h"

struct HumanSettings {
  double reaction = 0.3;   // seconds from seeing to the key going down
  double interval = 0.35;  // seconds between two decisions, at the least
  uint32_t seed = 1;
};

struct HumanRide {
  bool finished = false;
  int deliveries = 0;
  int progress = 0;
  int furthestRow = 0;  // map row of the rider when the ride ended
  double seconds = 0;   // of riding, from the end of the countdown
};

class HumanHost : public pc::Host {
 public:
  HumanHost(FrameDriver& driver, const HumanSettings& settings);
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
  void OnConsoleOutput(char) override {}

  const HumanRide& Ride() const { return ride_; }

 private:
  void Ride(uint64_t frame, const pc::Screen& screen);
  void Decide(uint64_t frame, const pc::Screen& screen, int scroll);
  void EndRide(bool finished);

  FrameDriver& driver_;
  HumanSettings settings_;
  PlanTiming timing_;
  std::mt19937 random_;
  SteeringKeys keys_;
  TapSchedule taps_;
  HumanRide ride_;
  std::deque<std::vector<SeenThing>> looks_;  // the moving things of the last frames

  int lastScreen_ = -1;
  uint64_t screenStart_ = 0;
  bool rideSeen_ = false;
  bool rideOver_ = false;
  uint64_t rideStart_ = 0;
  double nextDecision_ = 0;
};
