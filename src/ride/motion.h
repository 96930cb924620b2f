// The motion model: progress, speed, road position, steering, rider images.
#pragma once

#include <cstdint>

#include "sprites/sprite_info.h"

// Units as in RideStateRecord: subs are 1/64, the road goes in half lines.
constexpr int16_t kProgressOrigin = 1154;   // map row of progress 0
constexpr int16_t kProgressDivisor = 11;    // map rows per progress point
constexpr int16_t kProgressCeiling = 99;    // points: the finish
constexpr int32_t kTargetDivisor = 6205;    // target speed: top less roadPosition / this / 2
constexpr int16_t kTopTargetSpeed = 320;    // sub-half-lines a frame, reached at the far end
constexpr int16_t kAccelerationLimit = 2;   // sub-half-lines a frame, gained per frame at most
constexpr int16_t kFinishDeceleration = 4;  // sub-half-lines a frame, lost per frame at the finish
constexpr int16_t kScrollDeltaLimit = -5;   // half lines a frame: the most the view moves ahead
constexpr int16_t kLeanStep = 2;            // lean per frame a steering key is held
constexpr int16_t kLeanLimit = 64;          // lean either way at the most
constexpr uint16_t kWobbleRange = 18;       // rough ground adds Random(18) - 8 to the lean a frame
constexpr int16_t kWobbleShift = 8;
constexpr int16_t kLeanImageDivisor = 19;  // lean (shifted to 0..128) per lean picture
constexpr int16_t kRiderXMin = 1408;       // sub-pixels: the rider goes no farther left than 22
constexpr int16_t kRiderXMax = 19072;      // sub-pixels: nor farther right than 298
constexpr int kLeanFrames = 7;             // lean pictures, leanFrame 0..6
extern const uint16_t LayerAImages[kLeanFrames];
extern const uint16_t LayerBImages[kLeanFrames];

// Before the scroll: progress from the top map row of viewY, speed and
// target, the road position (or the countdown), and the scroll delta for this
// frame's ScrollStep, which it returns.
int16_t UpdateProgressAndSpeed(uint16_t viewY);
// Then the lean from the rough ground and the two key flags once the
// countdown is over, then leanFrame and riderX in every frame.
void Steer(bool leftFlag, bool rightFlag);
// The steps of Steer without the rough ground, for whoever foresees a ride:
// the lean after one frame of the two keys, held within its limit; the lean
// picture it shows; and where the lean moves the rider in that frame.
int16_t LeanAfterKeys(int16_t lean, bool leftFlag, bool rightFlag);
constexpr int16_t LeanFrameOf(int16_t lean) {
  return static_cast<int16_t>((lean + kLeanLimit) / kLeanImageDivisor);
}
int16_t RiderXAfter(int16_t riderX, int16_t lean);
// The speed aimed for before the finish with the road at roadPosition.
int16_t TargetSpeedAt(int32_t roadPosition);
// Before the rider is drawn: pedal phase, the two layers' sprites and their top-left corners,
// centred on the rider by the frame sizes of the given info records.
void ChooseRiderSprites(const SpriteInfoRecord* info);
