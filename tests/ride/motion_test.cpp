/*
 * Drives UpdateProgressAndSpeed, Steer and ChooseRiderSprites through RideState and checks the
 * numbers they leave there. Each pass works out progress and target speed, moves speed towards the
 * target and, once the countdown is over, moves the road; the returned delta is for the caller to
 * add to viewY. Steer changes the lean, which picks the lean frame and shifts riderX, and the
 * sprite choice then uses lean frame, speed and rider position. Road and rider positions count 64
 * to a unit of the screen: half lines for the road, pixels for the rider.
 */
#include "ride/motion.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "ride/ride_state.h"
#include "ride_fixture.h"

namespace {

// The largest row that fits in 16 bits is 2047, giving 65504.
uint16_t ViewAtRow(uint16_t row) { return static_cast<uint16_t>(row << 5); }

class MotionTest : public RideTest {};

struct ProgressCase {
  uint16_t topRow;
  int16_t progress;
};

// Progress is (1154 - row) / 11, rounded down and held between 0 and 99. Row 1144 gives 10 / 11 =
// 0 and row 1143 gives 1; row 65 gives 1089 / 11 = 99, and row 0 would give 104 but stays at 99.
// Rows beyond 1154 stay at 0.
TEST_F(MotionTest, ProgressCountsElevenRowsAPointFromRow1154) {
  const ProgressCase cases[] = {
      {1175, 0}, {1163, 0}, {1144, 0}, {1143, 1}, {1133, 1}, {1132, 2},
      {500, 59}, {67, 98},  {66, 98},  {65, 99},  {0, 99},   {2047, 0},
  };
  for (const ProgressCase& c : cases) {
    // Each pass takes one off the countdown, so it is set again for every case. While it is still
    // 1 at the start of a pass, the road stands still.
    RideState.countdown = 1;
    UpdateProgressAndSpeed(ViewAtRow(c.topRow));
    EXPECT_EQ(RideState.progress, c.progress) << "top row " << c.topRow;
  }
}

struct TargetCase {
  uint16_t topRow;
  int16_t target;
};

TEST_F(MotionTest, TargetSpeedRisesWithTheRoadCovered) {
  const TargetCase cases[] = {{1000, 155}, {500, 238}, {100, 304}, {66, 310}};
  for (const TargetCase& c : cases) {
    RideState.countdown = 1;
    // A row is 32 half lines of 64 steps, hence 2048. The position must agree with the view row
    // passed in below.
    RideState.roadPosition = int32_t{c.topRow} * 2048;
    UpdateProgressAndSpeed(ViewAtRow(c.topRow));
    EXPECT_EQ(RideState.targetSpeed, c.target) << "top row " << c.topRow;
  }
  RideState.countdown = 1;
  RideState.roadPosition = kStartRoadPosition;
  UpdateProgressAndSpeed(kStartViewY);
  EXPECT_EQ(RideState.targetSpeed, 128);
}

// The old target of 5 must not stop the climb: the first pass replaces it with 128, the value for
// the start position. The countdown of 10 outlasts the seven passes, so the road and with it the
// target stay put.
TEST_F(MotionTest, SpeedClimbsTwoAFrameAndNeverFallsBeforeTheFinish) {
  RideState.targetSpeed = 5;
  RideState.countdown = 10;
  const int16_t expected[] = {2, 4, 6, 8, 10, 12};  // target 128 from the 1st pass
  for (int16_t speed : expected) {
    UpdateProgressAndSpeed(kStartViewY);
    EXPECT_EQ(RideState.speed, speed);
  }
  RideState.speed = 200;
  UpdateProgressAndSpeed(kStartViewY);
  EXPECT_EQ(RideState.speed, 200) << "the target is below, the speed stays";
}

// Row 60 is progress 99, the finish. There speed takes the target at once, without the climb of
// two a pass, and the target drops afterwards, so speed runs one pass behind: 10, 6, 2, 0.
TEST_F(MotionTest, AtTheFinishTheTargetFallsFourAFrameAndTheSpeedFollows) {
  const uint16_t finish = ViewAtRow(60);
  RideState.countdown = 0;
  RideState.roadPosition = int32_t{finish} << 6;
  RideState.targetSpeed = 10;
  UpdateProgressAndSpeed(finish);
  EXPECT_EQ(RideState.speed, 10);
  EXPECT_EQ(RideState.targetSpeed, 6);
  UpdateProgressAndSpeed(finish);
  EXPECT_EQ(RideState.speed, 6);
  EXPECT_EQ(RideState.targetSpeed, 2);
  UpdateProgressAndSpeed(finish);
  EXPECT_EQ(RideState.targetSpeed, 0) << "below 4 it drops to 0 at once";
  UpdateProgressAndSpeed(finish);
  EXPECT_EQ(RideState.speed, 0);
}

// At two a pass the speed reaches 128 on pass 64 and waits there. The countdown reaches 0 at the
// end of pass 70, so pass 71 is the first to move the road, by 128 steps or two half lines.
TEST_F(MotionTest, RoadStandsForSeventyPassesAndMovesOffAtOnePixel) {
  uint16_t viewY = kStartViewY;
  for (int pass = 1; pass <= 70; ++pass) {
    const int16_t delta = UpdateProgressAndSpeed(viewY);
    ASSERT_EQ(RideState.roadPosition, kStartRoadPosition) << "pass " << pass;
    ASSERT_EQ(delta, 0) << "pass " << pass;
    ASSERT_EQ(RideState.countdown, 70 - pass);
  }
  EXPECT_EQ(RideState.speed, 128);
  const int16_t delta = UpdateProgressAndSpeed(viewY);
  EXPECT_EQ(RideState.roadPosition, kStartRoadPosition - 128);
  EXPECT_EQ(delta, -2) << "one pixel is two half lines";
}

// 100 - 300 would fall below zero, so the position stops at 0. That is a move of barely one half
// line, but the view passed in is still at 6400, and the delta closes this gap by at most five
// half lines a pass.
TEST_F(MotionTest, RoadPositionStopsAtZeroAndScrollDeltaAtMinusFive) {
  RideState.countdown = 0;
  RideState.roadPosition = 100;
  RideState.speed = 300;
  RideState.targetSpeed = 300;
  const int16_t delta = UpdateProgressAndSpeed(ViewAtRow(200));
  EXPECT_EQ(RideState.roadPosition, 0);
  EXPECT_EQ(delta, -5);
}

// The ride without a collision and without steering: the frame loop's pass
// counted from 1, ScrollStep applying the delta after each step.
struct WholeRide {
  int finishPass = 0;
  int16_t speedAtFinish = -1;
  int restPass = 0;
  uint16_t restRow = 0;
};

// Rides from the start until the speed is 0 at progress 99. The limit of 20000 passes ends the
// loop even if the ride never comes to rest; restPass then stays 0 and the comparison fails.
WholeRide RideThrough(int16_t targetBefore) {
  ResetRideSubsystem();
  SetRideStartValues();
  RideState.roadPosition = kStartRoadPosition;
  RideState.targetSpeed = targetBefore;
  uint16_t viewY = kStartViewY;
  WholeRide ride;
  for (int pass = 1; pass <= 20000; ++pass) {
    const int16_t delta = UpdateProgressAndSpeed(viewY);
    Steer(false, false);
    // Added after the pass, so progress is worked out from the view before this step, while
    // restRow includes the last one.
    viewY = static_cast<uint16_t>(viewY + delta);
    if (RideState.progress == 99 && ride.finishPass == 0) {
      ride.finishPass = pass;
      ride.speedAtFinish = RideState.speed;
    }
    if (RideState.progress == 99 && RideState.speed == 0) {
      ride.restPass = pass;
      ride.restRow = static_cast<uint16_t>(viewY >> 5);
      break;
    }
  }
  return ride;
}

// The old target does not matter because the first pass computes it anew from the road position.
// Speed is still 310 on the finishing pass and then loses 4 a pass: 77 passes later it is 2 and on
// the 78th it is 0, which is 10987 + 78 = 11065.
TEST_F(MotionTest, WholeRideFinishesAndRestsOnTheSamePassesWhateverTheOldTarget) {
  for (int16_t before : std::initializer_list<int16_t>{0, 128, 320, 4, -40}) {
    const WholeRide ride = RideThrough(before);
    EXPECT_EQ(ride.finishPass, 10987) << "target before " << before;
    EXPECT_EQ(ride.speedAtFinish, 310) << "target before " << before;
    EXPECT_EQ(ride.restPass, 11065) << "target before " << before;
    EXPECT_EQ(ride.restRow, 59) << "target before " << before;
  }
}

struct LeanFrameCase {
  int16_t lean;
  int16_t leanFrame;
};

// The frame is (lean + 64) / 19, rounded down: -46 gives 18 / 19 = 0, -45 gives 1, and 64 gives
// 128 / 19 = 6. The middle frame 3 therefore covers -7 to 11 and is not centred on zero.
TEST_F(MotionTest, LeanFrameBoundaries) {
  const LeanFrameCase cases[] = {
      {-64, 0}, {-46, 0}, {-45, 1}, {-27, 1}, {-26, 2}, {-8, 2}, {-7, 3},
      {11, 3},  {12, 4},  {30, 4},  {31, 5},  {49, 5},  {50, 6}, {64, 6},
  };
  for (const LeanFrameCase& c : cases) {
    RideState.lean = c.lean;
    Steer(false, false);
    EXPECT_EQ(RideState.leanFrame, c.leanFrame) << "lean " << c.lean;
  }
}

struct SteerCase {
  int16_t countdown;
  bool left;
  bool right;
  int16_t leanBefore;
  int16_t leanAfter;
};

// A key changes the lean by 2, both keys together leave it alone, and the result is held within
// -64 to 64, so 63 becomes 64 and not 65.
TEST_F(MotionTest, KeysSteerOnlyOnceTheCountdownIsOver) {
  const SteerCase cases[] = {
      {1, true, false, 0, 0},     {5, false, true, 10, 10}, {0, true, false, 0, -2},
      {0, false, true, 0, 2},     {0, true, true, 6, 6},    {0, false, true, 64, 64},
      {0, true, false, -64, -64}, {0, false, true, 63, 64},
  };
  for (const SteerCase& c : cases) {
    RideState.countdown = c.countdown;
    RideState.lean = c.leanBefore;
    Steer(c.left, c.right);
    EXPECT_EQ(RideState.lean, c.leanAfter)
        << "countdown " << c.countdown << " left " << c.left << " right " << c.right;
  }
}

TEST_F(MotionTest, WobbleOnRoughGroundStaysInsideTheClamp) {
  RideState.countdown = 0;
  RideState.onRough = true;
  RideState.lean = 60;
  bool reachedLimit = false;
  for (int frame = 0; frame < 400; ++frame) {
    const int16_t before = RideState.lean;
    Steer(false, true);
    ASSERT_GE(RideState.lean, -64);
    ASSERT_LE(RideState.lean, 64);
    // At either limit the clamp may have cut the change short, so the range is checked just for
    // the other frames. The wobble is -8 to 9, and the right key adds 2.
    if (RideState.lean != 64 && RideState.lean != -64) {
      const int change = RideState.lean - before;
      ASSERT_GE(change, -8 + 2);
      ASSERT_LE(change, 9 + 2);
    }
    reachedLimit = reachedLimit || RideState.lean == 64;
  }
  EXPECT_TRUE(reachedLimit);
}

// The numbers are drawn beforehand and the generator is reset, so Steer must meet the same
// sequence. If it drew on a smooth frame as well, the seventh number would differ from afterSix.
// Six wobbles add up to between -48 and 54, so the clamp cannot disturb the sums.
TEST_F(MotionTest, WobbleDrawsOneNumberPerRoughFrameAndNoneOnSmoothGround) {
  std::vector<int16_t> wobble;
  for (int i = 0; i < 6; ++i) wobble.push_back(static_cast<int16_t>(Random(18) - 8));
  const uint16_t afterSix = Random(1000);
  ResetRandom();
  RideState.countdown = 0;
  RideState.lean = 0;
  int16_t expected = 0;
  for (int i = 0; i < 6; ++i) {
    RideState.onRough = true;
    Steer(false, false);
    expected = static_cast<int16_t>(expected + wobble[i]);
    EXPECT_EQ(RideState.lean, expected) << "rough frame " << i;
    RideState.onRough = false;
    Steer(false, false);
    EXPECT_EQ(RideState.lean, expected) << "smooth frame " << i;
  }
  EXPECT_EQ(Random(1000), afterSix);
}

struct RiderXCase {
  int16_t riderX;
  int16_t lean;
  int16_t after;
};

// 10240 with lean 64 moves by 128 to 10368. The road's limits are 1408 and 19072, pixels 22 and
// 298: 19000 + 128 would pass the upper one and is held there. The drift goes on during the
// countdown.
TEST_F(MotionTest, RiderDriftsTwiceTheLeanAndStaysOnTheRoad) {
  const RiderXCase cases[] = {
      {10240, 0, 10240},  {10240, 64, 10368}, {10240, -30, 10180}, {19000, 64, 19072},
      {19072, 64, 19072}, {1450, -64, 1408},  {1408, -10, 1408},
  };
  for (const RiderXCase& c : cases) {
    RideState.countdown = 1;
    RideState.riderX = c.riderX;
    RideState.lean = c.lean;
    Steer(false, false);
    EXPECT_EQ(RideState.riderX, c.after) << "x " << c.riderX << " lean " << c.lean;
  }
}

class RiderSpritesTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    // Layer A uses images 112 to 131 and layer B the 20 after them. The two frame sizes differ, so
    // a layer centred with the other one's size is noticed.
    for (uint16_t n = 112; n <= 131; ++n) info[n] = {0, 2, 5, 25, 40, 3, 2};  // 30 x 47
    for (uint16_t n = 132; n <= 151; ++n) info[n] = {0, 1, 0, 20, 30, 0, 1};  // 21 x 31
  }
  SpriteInfoRecord info[kSpriteCount] = {};
};

struct PedalCase {
  int16_t leanFrame;
  uint16_t pedalBefore;
  int16_t speed;
  uint16_t layerA;
  uint16_t layerB;
};

// Speed is added to the pedal counter first, then each 2048 steps give the next of four phases.
// Lean frames 0 and 1 share the images from 112, frames 5 and 6 those from 128, and 2, 3 and 4
// start at 116, 120 and 124. Frame 3 with 4095 + 1 is phase 2, image 122. 65500 + 100 wraps in 16
// bits to 64, phase 0.
TEST_F(RiderSpritesTest, LeanFrameAndPedalPhaseChooseTheImages) {
  const PedalCase cases[] = {
      {0, 0, 0, 112, 132},     {1, 2047, 1, 113, 133},    {2, 0, 0, 116, 136},
      {3, 4095, 1, 122, 142},  {4, 6143, 1, 127, 147},    {5, 0, 0, 128, 148},
      {6, 65535, 1, 128, 148}, {3, 65500, 100, 120, 140},
  };
  for (const PedalCase& c : cases) {
    RideState.leanFrame = c.leanFrame;
    RideState.pedalCounter = c.pedalBefore;
    RideState.speed = c.speed;
    ChooseRiderSprites(info);
    EXPECT_EQ(RideState.layerASprite, c.layerA) << "lean frame " << c.leanFrame;
    EXPECT_EQ(RideState.layerBSprite, c.layerB) << "lean frame " << c.leanFrame;
  }
}

// Half of each size is taken off, rounded down: 47 / 2 = 23 and 21 / 2 = 10. 10303 / 64 is still
// pixel 160, so the fraction must be dropped before the layer is placed.
TEST_F(RiderSpritesTest, LayersAreCentredOnTheRiderByTheirFrameSizes) {
  RideState.leanFrame = 3;
  RideState.riderX = 10240 + 63;  // still pixel 160
  RideState.riderY = 10240;
  ChooseRiderSprites(info);
  EXPECT_EQ(RideState.layerAX, 160 - 15);
  EXPECT_EQ(RideState.layerAY, 160 - 23);
  EXPECT_EQ(RideState.layerBX, 160 - 10);
  EXPECT_EQ(RideState.layerBY, 160 - 15);
  RideState.riderX = 1408;
  ChooseRiderSprites(info);
  EXPECT_EQ(RideState.layerAX, 22 - 15);
}

}  // namespace
