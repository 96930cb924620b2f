// The motion model: progress, speed, road position, steering, rider images.
#pragma once

#include <cstdint>

#include "sprites/sprite_info.h"

constexpr int16_t kProgressOrigin = 1154;  // map rows counted from here
constexpr int16_t kProgressDivisor = 11;   // map rows per progress point
constexpr int16_t kProgressCeiling = 99;   // the finish
constexpr int32_t kTargetDivisor = 6205;
constexpr int16_t kTopTargetSpeed = 320;
constexpr int16_t kAccelerationLimit = 2;
constexpr int16_t kFinishDeceleration = 4;
constexpr int16_t kScrollDeltaLimit = -5;
constexpr int16_t kLeanStep = 2;
constexpr int16_t kLeanLimit = 64;
constexpr uint16_t kWobbleRange = 18;
constexpr int16_t kWobbleShift = 8;
constexpr int16_t kLeanImageDivisor = 19;
constexpr int16_t kRiderXMin = 1408;
constexpr int16_t kRiderXMax = 19072;
constexpr int kLeanFrames = 7;
extern const uint16_t LayerAImages[kLeanFrames];
extern const uint16_t LayerBImages[kLeanFrames];

// Before the scroll: progress from the top map row of viewY, speed and
// target, the road position (or the countdown), and the scroll delta for this
// frame's ScrollStep, which it returns.
int16_t UpdateProgressAndSpeed(uint16_t viewY);
// Then the lean from the rough ground and the two key flags once the
// countdown is over, then leanFrame and riderX in every frame.
void Steer(bool leftFlag, bool rightFlag);
// Before the rider is drawn: pedal phase, the two layers' sprites and their top-left corners,
// centred on the rider by the frame sizes of the given info records.
void ChooseRiderSprites(const SpriteInfoRecord* info);
