/*
 * Drives the game from the retrace callback: outside the ride it feeds in the answers to each
 * screen, in the ride it turns what is on the screen into key events. Every ride frame adds a look
 * at the moving things; when a decision is due, the planner picks a tap from these looks, and the
 * tap, blurred by random errors, joins the schedule. The keys are then read from that schedule
 * frame by frame. A collision or the rest after the finish ends the ride.
 */
#include "human_host.h"

#include <cmath>

#include "flow/game.h"
#include "ride/motion.h"
#include "ride/ride_outcome.h"
#include "ride/ride_state.h"
#include "ride_watch.h"
#include "screen_answers.h"
#include "sprites/compiled_images.h"
#include "sprites/sprite_info.h"

namespace {

constexpr double kFrameRate = pc::kFramesPerSecond;
constexpr int kLookBack = 4;      // frames between the two looks that give a thing's speed
constexpr int kTimingSpread = 2;  // frames a tap comes early or late, at the most
constexpr int kLengthSpread = 1;  // frames a tap is held longer or shorter, at the most
constexpr int kPixelShift = 6;    // riderX, riderY to pixels

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kFrameRate)); }

// The planner picks an entry of touching by lean picture, so an image without sensor pixels still
// gets its empty list. Pixels are kept as offsets from the picture's centre.
RiderSeen SeeRider() {
  const RideStateRecord& ride = RideState;
  RiderSeen rider;
  rider.riderX = ride.riderX;
  rider.lean = ride.lean;
  rider.speed = ride.speed;
  rider.centreY = ride.riderY >> kPixelShift;
  for (uint16_t sprite : LayerAImages) {
    const SpriteInfoRecord& info = SpriteInfo[sprite];
    const int halfWidth = SpriteFrameWidth(info) / 2;
    const int halfHeight = SpriteFrameHeight(info) / 2;
    const CompiledImage& image = kCompiledImages[sprite];
    std::vector<std::pair<int, int>> touching;
    for (uint32_t i = 0; i < image.pixelCount; ++i) {
      const CompiledPixel& p = kCompiledPixels[image.firstPixel + i];
      if (p.sensor) touching.emplace_back(p.dx - halfWidth, p.dy - halfHeight);
    }
    rider.touching.push_back(std::move(touching));
  }
  return rider;
}

}  // namespace

HumanHost::HumanHost(FrameDriver& driver, const HumanSettings& settings)
    : driver_(driver), settings_(settings), random_(settings.seed) {
  timing_.reaction = Frames(settings.reaction);
  // A very short interval would round to 0 frames and put the planner's second tap on top of its
  // first.
  timing_.interval = std::max(1, Frames(settings.interval));
}

void HumanHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  const GameSnapshot snapshot = SnapshotGame();
  const int screenNow = static_cast<int>(snapshot.screen);
  if (screenNow != lastScreen_) {
    lastScreen_ = screenNow;
    screenStart_ = frame;
  }
  // Tested first, so the PC goes off one retrace after EndRide has queued the key release.
  if (rideOver_) {
    pc::SwitchOff();
  } else if (snapshot.screen == GameScreen::kRide) {
    Ride(frame, screen);
  } else {
    for (const InputEvent& event :
         AnswerScreen(snapshot.screen, frame - screenStart_, std::string())) {
      driver_.AddLiveEvent(event);
    }
  }
  driver_.BeginFrame(frame, screen);
}

void HumanHost::Ride(uint64_t frame, const pc::Screen& screen) {
  const GameSnapshot snapshot = SnapshotGame();
  if (!rideSeen_) {
    rideSeen_ = true;
    rideStart_ = frame;
    // The first look falls anywhere in the first interval after the countdown.
    std::uniform_real_distribution<double> phase(0.0, settings_.interval * kFrameRate);
    nextDecision_ = static_cast<double>(frame + kRideCountdown) + phase(random_);
  }
  ride_.deliveries = snapshot.deliveries;
  ride_.progress = snapshot.progress;
  ride_.furthestRow = TopRow(snapshot) + kRiderRowsBelowTop;
  // During the countdown the minimum is frame itself, which gives 0 seconds instead of an unsigned
  // wrap.
  ride_.seconds =
      static_cast<double>(frame - std::min(frame, rideStart_ + kRideCountdown)) / kFrameRate;
  if (IsCollision(snapshot.flowStatus) || RestsAfterFinish(snapshot)) {
    EndRide(!IsCollision(snapshot.flowStatus));
    return;
  }
  const int scroll = snapshot.viewY >> 1;
  looks_.push_back(SeeThings(screen, scroll));
  if (looks_.size() > kLookBack + 1) looks_.pop_front();
  if (static_cast<double>(frame) >= nextDecision_) {
    Decide(frame, screen, scroll);
    // Counted from the planned time, not from this frame, so fractions don't drift: a step of 24.5
    // from 100 decides at frames 100, 125 and 149.
    nextDecision_ += settings_.interval * kFrameRate;
  }
  taps_.Drop(frame);
  // The key is chosen for the next frame, the first one the planner foresees.
  for (const InputEvent& event : keys_.Change(taps_.KeyAt(frame + 1))) {
    driver_.AddLiveEvent(event);
  }
}

void HumanHost::Decide(uint64_t frame, const pc::Screen& screen, int scroll) {
  // A full queue holds five looks, so the front one is 4 frames old; a shorter queue gives a
  // smaller distance.
  const int before = static_cast<int>(looks_.size()) - 1;
  const Sight sight = See(screen, scroll, looks_.front(), before);
  Tap tap = ChooseTap(sight, SeeRider(), taps_, frame, timing_);
  if (tap.direction == Steering::kNone) return;
  std::uniform_int_distribution<int> early(-kTimingSpread, kTimingSpread);
  std::uniform_int_distribution<int> longer(-kLengthSpread, kLengthSpread);
  const int64_t start = static_cast<int64_t>(tap.start) + early(random_);
  // With no reaction time left an early slip could land in the past: at frame 500, a start of 501
  // slipped to 499 goes back to 501.
  tap.start = static_cast<uint64_t>(std::max<int64_t>(start, static_cast<int64_t>(frame) + 1));
  tap.frames = std::max(1, tap.frames + longer(random_));
  taps_.Add(tap);
}

void HumanHost::EndRide(bool finished) {
  ride_.finished = finished;
  rideOver_ = true;
  for (const InputEvent& event : keys_.Change(Steering::kNone)) driver_.AddLiveEvent(event);
}
