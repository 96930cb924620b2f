// The host the autopilot plays through: it answers the screens like a player
// who wants to ride, and at every decision in the ride it forks the game to
// try each steering plan and keeps the best.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "candidate_forks.h"
#include "difficulty_profile.h"
#include "host/desktop/frame_driver.h"
#include "platform/pc.h"
#include "steering.h"
#include "steering_keys.h"

struct SearchSettings {
  int chunkFrames = 8;             // frames one steering decision lasts
  int depth = 4;                   // decisions looked ahead
  int horizon = 140;               // frames each candidate future is played
  std::string name = "Autopilot";  // entered into the highscore table
};

struct RideReport {
  bool finished = false;
  bool crashed = false;
  int deliveries = 0;
  int progress = 0;
  int closestApproach = 0;  // pixels between bicycle and obstacle, at the least
  uint16_t closestRow = 0;  // map row at the top of the screen then
  uint64_t closestFrame = 0;
  struct Stretch {
    uint16_t row;
    uint64_t frame;
    int passingPlans;  // of all plans tried at that decision
  };
  std::vector<Stretch> hardest;  // the decisions that fewest plans survived
  DifficultyProfile profile;     // by the rider's map row
  uint64_t crashFrame = 0;
  uint16_t crashRow = 0;
};

class AutopilotHost : public pc::Host {
 public:
  AutopilotHost(FrameDriver& driver, const SearchSettings& settings)
      : driver_(driver), settings_(settings) {}
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
  void OnConsoleOutput(char) override {}

  const RideReport& Report() const { return report_; }

 private:
  struct Plan {
    std::vector<Steering> steps;
  };

  void AnswerScreens(uint64_t frame);
  void SteerInRide(uint64_t frame, const pc::Screen& screen);
  Steering Decide(uint64_t frame);
  void PlayAsCandidate(uint64_t frame);
  void Send(const std::vector<InputEvent>& events);
  void NoteStretch(uint16_t row, uint64_t frame, int passing);

  FrameDriver& driver_;
  SearchSettings settings_;
  SteeringKeys keys_;
  RideReport report_;
  std::vector<Plan> plans_;

  int lastScreen_ = -1;
  uint64_t screenStart_ = 0;
  bool rideSeen_ = false;
  bool rideOver_ = false;
  uint64_t rideStart_ = 0;
  Steering current_ = Steering::kNone;

  // When this process is one candidate's future.
  bool candidate_ = false;
  int reportPipe_ = -1;
  const Plan* plan_ = nullptr;
  uint64_t candidateStart_ = 0;
  int startDeliveries_ = 0;
};
