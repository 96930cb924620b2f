// Progress, speed and road position; steering; choosing and placing the
// rider's two layers.
#include "ride/motion.h"

#include <algorithm>

#include "base/random.h"
#include "ride/ride_state.h"

// Each entry is the first of four consecutive pedal pictures, indexed by leanFrame; the outermost
// two leans on either side share a set.
const uint16_t LayerAImages[kLeanFrames] = {112, 112, 116, 120, 124, 128, 128};
const uint16_t LayerBImages[kLeanFrames] = {132, 132, 136, 140, 144, 148, 148};

namespace {

constexpr int kRowShift = 5;       // viewY shifted right by 5 is the map row
constexpr int kPositionShift = 6;  // roadPosition to half lines
constexpr int kPixelShift = 6;     // riderX, riderY to pixels
// One phase lasts 2048 units of summed speed, so at speed 320 a picture stays for six or seven
// frames.
constexpr int kPedalShift = 11;

int16_t ProgressAt(uint16_t viewY) {
  const int16_t row = static_cast<int16_t>(viewY >> kRowShift);
  // Rows count down as the ride advances: row 66 gives 1088 / 11 = 98, row 65 gives 99.
  const int16_t points = static_cast<int16_t>((kProgressOrigin - row) / kProgressDivisor);
  return std::clamp<int16_t>(points, 0, kProgressCeiling);
}

void UpdateSpeed(RideStateRecord& ride) {
  if (ride.progress < kProgressCeiling) {
    const int16_t gap = static_cast<int16_t>(ride.targetSpeed - ride.speed);
    // The lower bound of 0 means a target below the speed never brakes the ride before the finish.
    ride.speed = static_cast<int16_t>(ride.speed + std::clamp<int16_t>(gap, 0, kAccelerationLimit));
  } else {
    ride.speed = ride.targetSpeed;
  }
}

void UpdateTargetSpeed(RideStateRecord& ride) {
  if (ride.progress < kProgressCeiling) {
    ride.targetSpeed = TargetSpeedAt(ride.roadPosition);
  } else {
    ride.targetSpeed =
        std::max<int16_t>(static_cast<int16_t>(ride.targetSpeed - kFinishDeceleration), 0);
  }
}

void MoveRoad(RideStateRecord& ride) {
  // Speed is updated even while the countdown holds the road still, so the ride starts with the
  // speed gained by then.
  if (ride.countdown == 0) {
    ride.roadPosition = std::max<int32_t>(ride.roadPosition - ride.speed, 0);
  } else {
    --ride.countdown;
  }
}

}  // namespace

int16_t UpdateProgressAndSpeed(uint16_t viewY) {
  RideStateRecord& ride = RideState;
  ride.progress = ProgressAt(viewY);
  // Speed follows the target left by the previous frame, because the new target is set only
  // afterwards.
  UpdateSpeed(ride);
  UpdateTargetSpeed(ride);
  MoveRoad(ride);
  const uint16_t fine = static_cast<uint16_t>(ride.roadPosition >> kPositionShift);
  const int16_t delta = static_cast<int16_t>(fine - viewY);
  // The road falls towards 0, so moving ahead is negative; -5 matches the top speed, 320 / 64 half
  // lines.
  return std::max(delta, kScrollDeltaLimit);
}

int16_t TargetSpeedAt(int32_t roadPosition) {
  const int32_t q = roadPosition / kTargetDivisor;
  // At map row 1154 the position is 2363392: q is 380, half is 190 and the target 130.
  const uint16_t half = static_cast<uint16_t>(static_cast<uint16_t>(q) >> 1);
  return static_cast<int16_t>(kTopTargetSpeed - half);
}

int16_t LeanAfterKeys(int16_t lean, bool leftFlag, bool rightFlag) {
  if (leftFlag) lean = static_cast<int16_t>(lean - kLeanStep);
  if (rightFlag) lean = static_cast<int16_t>(lean + kLeanStep);
  return std::clamp<int16_t>(lean, -kLeanLimit, kLeanLimit);
}

int16_t RiderXAfter(int16_t riderX, int16_t lean) {
  // A full lean of 64 moves the rider 128 sub-pixels, two pixels a frame.
  const int16_t moved = static_cast<int16_t>(riderX + 2 * lean);
  return std::clamp(moved, kRiderXMin, kRiderXMax);
}

void Steer(bool leftFlag, bool rightFlag) {
  RideStateRecord& ride = RideState;
  const bool riding = ride.countdown == 0;
  if (riding && ride.onRough) {
    ride.lean = static_cast<int16_t>(ride.lean + Random(kWobbleRange) - kWobbleShift);
  }
  // This must follow the wobble: its clamp to -64..64 keeps leanFrame within 0..6, the bounds of
  // the image tables.
  ride.lean = LeanAfterKeys(ride.lean, riding && leftFlag, riding && rightFlag);
  ride.leanFrame = LeanFrameOf(ride.lean);
  ride.riderX = RiderXAfter(ride.riderX, ride.lean);
}

void ChooseRiderSprites(const SpriteInfoRecord* info) {
  RideStateRecord& ride = RideState;
  ride.pedalCounter = static_cast<uint16_t>(ride.pedalCounter + ride.speed);
  // A counter of 5000 gives phase 2; the 16-bit wrap falls on a whole number of four-phase cycles,
  // so the pedalling doesn't jump.
  const uint16_t phase = (ride.pedalCounter >> kPedalShift) & 3;
  ride.layerASprite = static_cast<uint16_t>(LayerAImages[ride.leanFrame] + phase);
  ride.layerBSprite = static_cast<uint16_t>(LayerBImages[ride.leanFrame] + phase);
  const int16_t centreX = static_cast<int16_t>(ride.riderX >> kPixelShift);
  const int16_t centreY = static_cast<int16_t>(ride.riderY >> kPixelShift);
  const SpriteInfoRecord& a = info[ride.layerASprite];
  const SpriteInfoRecord& b = info[ride.layerBSprite];
  // Each layer is centred by its own frame size, so pictures of different sizes share one centre.
  ride.layerAX = static_cast<int16_t>(centreX - SpriteFrameWidth(a) / 2);
  ride.layerAY = static_cast<int16_t>(centreY - SpriteFrameHeight(a) / 2);
  ride.layerBX = static_cast<int16_t>(centreX - SpriteFrameWidth(b) / 2);
  ride.layerBY = static_cast<int16_t>(centreY - SpriteFrameHeight(b) / 2);
}
