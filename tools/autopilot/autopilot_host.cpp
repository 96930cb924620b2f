/*
 * Plays the game by looking ahead. At regular decision frames of the ride, Decide forks one
 * candidate per steering plan; each plays on from the present state and reports an Outcome, and
 * the parent adopts the first step of the best plan. OnRetrace drives both roles, and candidate_
 * tells them apart. The parent sends its input through driver_ and fills report_, while a
 * candidate delivers input directly and ends in ReportAndExit.
 */
#include "autopilot_host.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "flow/game.h"
#include "host/core/input_delivery.h"
#include "obstacle_distance.h"
#include "ride/ride_outcome.h"
#include "ride_watch.h"
#include "screen_answers.h"

namespace {

constexpr uint64_t kTitleAfterRide = 10;  // frames of the title after the ride, then off
constexpr int kStraightLean = 6;
constexpr int kApproachLimit = 24;
constexpr size_t kHardestKept = 5;

// After its planned decisions a candidate straightens up and rides on.
Steering Straighten(int16_t lean) {
  // Positive lean is countered to the left. Lean 7 steers left, while 6 down to -6 is left alone,
  // so the bicycle does not swing from side to side.
  if (lean > kStraightLean) return Steering::kLeft;
  if (lean < -kStraightLean) return Steering::kRight;
  return Steering::kNone;
}

// Better: survives longer, then delivers more, then reaches the finish.
bool Better(const Outcome& a, const Outcome& b) {
  // Tuples compare field by field, so 300 frames without a delivery beat 299 frames with five.
  // Equal outcomes are not better.
  return std::make_tuple(a.survivedFrames, a.deliveries, a.finished) >
         std::make_tuple(b.survivedFrames, b.deliveries, b.finished);
}

}  // namespace

void AutopilotHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  if (candidate_) {
    PlayAsCandidate(frame);
    return;
  }
  const GameSnapshot snapshot = SnapshotGame();
  const int screenNow = static_cast<int>(snapshot.screen);
  if (screenNow != lastScreen_) {
    lastScreen_ = screenNow;
    screenStart_ = frame;
  }
  if (snapshot.screen == GameScreen::kRide && !rideOver_) {
    SteerInRide(frame, screen);
  } else {
    AnswerScreens(frame);
  }
  // Tested again because SteerInRide may have just turned this process into a candidate, which has
  // already delivered its own input.
  if (!candidate_) driver_.BeginFrame(frame, screen);
}

void AutopilotHost::AnswerScreens(uint64_t frame) {
  const GameScreen screen = static_cast<GameScreen>(lastScreen_);
  const uint64_t in = frame - screenStart_;
  if (screen == GameScreen::kTitle && rideOver_) {
    // Equality rather than "at least" makes the call on one frame only.
    if (in == kTitleAfterRide) pc::SwitchOff();
    return;
  }
  Send(AnswerScreen(screen, in, settings_.name));
}

void AutopilotHost::SteerInRide(uint64_t frame, const pc::Screen& screen) {
  const GameSnapshot snapshot = SnapshotGame();
  if (!rideSeen_) {
    rideSeen_ = true;
    rideStart_ = frame;
    // Starts at the limit, so only an obstacle nearer than 24 is recorded.
    report_.closestApproach = kApproachLimit;
  }
  report_.deliveries = snapshot.deliveries;
  report_.progress = snapshot.progress;
  if (IsCollision(snapshot.flowStatus)) {
    report_.crashed = true;
    report_.crashFrame = frame;
    report_.crashRow = TopRow(snapshot);
    rideOver_ = true;
    Send(keys_.Change(Steering::kNone));
    return;
  }
  if (RestsAfterFinish(snapshot)) {
    report_.finished = true;
    rideOver_ = true;
    Send(keys_.Change(Steering::kNone));
    return;
  }
  const uint64_t in = frame - rideStart_;
  if (in > kRideCountdown) {
    const int distance = ObstacleDistance(screen, kApproachLimit);
    if (distance < report_.closestApproach) {
      report_.closestApproach = distance;
      report_.closestRow = TopRow(snapshot);
      report_.closestFrame = frame;
    }
  }
  // With chunks of 10 frames, decisions fall 1 frame before the countdown's end, then 9 and 19
  // frames after it. The first condition also keeps the unsigned subtraction from wrapping.
  if (in + 1 >= kRideCountdown && (in + 1 - kRideCountdown) % settings_.chunkFrames == 0) {
    current_ = Decide(frame);
    // In a candidate, Decide returns after the frame has been played, so nothing more may be sent.
    if (candidate_) return;
    if (in % 700 == 0) {
      std::fprintf(stderr, "frame %llu row %u progress %d deliveries %d\n",
                   static_cast<unsigned long long>(frame), TopRow(snapshot), snapshot.progress,
                   snapshot.deliveries);
    }
  }
  Send(keys_.Change(current_));
}

Steering AutopilotHost::Decide(uint64_t frame) {
  // Built once and reused: every sequence of depth steps over three steerings, read from the base
  // 3 digits of n, lowest first. With depth 2 there are 9 plans, and n = 5 gives steps 2 and 1.
  // Depth must be at least 1, since the first step is taken below.
  if (plans_.empty()) {
    size_t count = 1;
    for (int i = 0; i < settings_.depth; ++i) count *= 3;
    for (size_t n = 0; n < count; ++n) {
      Plan plan;
      size_t digits = n;
      for (int i = 0; i < settings_.depth; ++i, digits /= 3) {
        plan.steps.push_back(static_cast<Steering>(digits % 3));
      }
      plans_.push_back(plan);
    }
  }
  std::vector<Outcome> outcomes;
  // Returns in the parent with a negative number and in each candidate with the index of its plan.
  const int child = ForkCandidates(plans_.size(), outcomes, reportPipe_);
  if (child >= 0) {
    candidate_ = true;
    plan_ = &plans_[static_cast<size_t>(child)];
    candidateStart_ = frame;
    startDeliveries_ = SnapshotGame().deliveries;
    PlayAsCandidate(frame);
    return Steering::kNone;
  }
  size_t best = 0;
  int passing = 0;
  for (size_t i = 0; i < outcomes.size(); ++i) {
    if (!outcomes[i].crashed) ++passing;
    // Only a strictly better outcome replaces the best, so ties go to the lowest plan number.
    if (Better(outcomes[i], outcomes[best])) best = i;
  }
  const uint16_t row = TopRow(SnapshotGame());
  NoteStretch(row, frame, passing);
  report_.profile.Note(row + kRiderRowsBelowTop, passing, static_cast<int>(outcomes.size()));
  // Only the first step is used; the next decision comes one chunk later and plans afresh.
  return plans_[best].steps.front();
}

void AutopilotHost::PlayAsCandidate(uint64_t frame) {
  const GameSnapshot snapshot = SnapshotGame();
  const uint64_t elapsed = frame - candidateStart_;
  Outcome outcome;
  outcome.survivedFrames = static_cast<uint32_t>(elapsed);
  outcome.deliveries = snapshot.deliveries - startDeliveries_;
  if (snapshot.screen != GameScreen::kRide || IsCollision(snapshot.flowStatus)) {
    // Leaving the ride screen counts as a finish from progress 99 on; a collision on the ride
    // screen is a crash at any progress.
    outcome.crashed = snapshot.screen == GameScreen::kRide || snapshot.progress < 99;
    outcome.finished = !outcome.crashed;
    // A finish is credited with the full horizon; otherwise a plan that arrives early would lose
    // to one that merely rides longer.
    if (outcome.finished) outcome.survivedFrames = static_cast<uint32_t>(settings_.horizon);
    ReportAndExit(reportPipe_, outcome);
  }
  if (RestsAfterFinish(snapshot)) {
    outcome.finished = 1;
    outcome.survivedFrames = static_cast<uint32_t>(settings_.horizon);
    ReportAndExit(reportPipe_, outcome);
  }
  if (elapsed >= static_cast<uint64_t>(settings_.horizon)) ReportAndExit(reportPipe_, outcome);
  // With chunks of 10 and depth 2, frames 0..9 play step 0, frames 10..19 step 1, and from 20 on
  // Straighten takes over.
  const size_t step = elapsed / static_cast<uint64_t>(settings_.chunkFrames);
  const Steering steering =
      step < plan_->steps.size() ? plan_->steps[step] : Straighten(snapshot.lean);
  for (const InputEvent& event : keys_.Change(steering)) DeliverInputEvent(event);
}

void AutopilotHost::Send(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) driver_.AddLiveEvent(event);
}

void AutopilotHost::NoteStretch(uint16_t row, uint64_t frame, int passing) {
  auto& hardest = report_.hardest;
  // One entry per stretch of road: a nearby decision replaces it if harder.
  for (auto& stretch : hardest) {
    // Rows up to 3 apart are one stretch: 100 and 103 match, 104 starts a new entry.
    if (stretch.row < row + 4 && row < stretch.row + 4) {
      if (passing < stretch.passingPlans) stretch = {row, frame, passing};
      return;
    }
  }
  hardest.push_back({row, frame, passing});
  // Fewest passing plans come first, so the entry dropped beyond five is the easiest.
  std::sort(hardest.begin(), hardest.end(),
            [](const auto& a, const auto& b) { return a.passingPlans < b.passingPlans; });
  if (hardest.size() > kHardestKept) hardest.pop_back();
}
