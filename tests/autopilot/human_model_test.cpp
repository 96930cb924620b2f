// The human model's pieces: its taps never overlap, it steers away from what
// it sees standing in its way and towards an arrow it can reach, it tells a
// rolling ball from a child swinging its arm, and it reads the level's sections
// and counts the rides that get through each.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "human_planner.h"
#include "human_sight.h"
#include "ride/motion.h"
#include "road_sections.h"

namespace {

constexpr int kCentreY = 160;

Sight EmptyRoad() {
  Sight sight;
  sight.still.assign(kSightWidth * kSightHeight, 0);
  sight.arrow.assign(kSightWidth * kSightHeight, 0);
  sight.rough.assign(kSightWidth * kSightHeight, 0);
  return sight;
}

void Fill(std::vector<uint8_t>& mask, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) mask[y * kSightWidth + x] = 1;
  }
}

// A bicycle of 5 x 9 touching pixels, upright in every lean picture, in the
// middle of the road at 1.25 pixels a frame.
RiderSeen Rider() {
  RiderSeen rider;
  rider.riderX = 160 * 64;
  rider.speed = 160;
  rider.centreY = kCentreY;
  std::vector<std::pair<int, int>> pixels;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) pixels.emplace_back(dx, dy);
  }
  rider.touching.assign(kLeanFrames, pixels);
  return rider;
}

const PlanTiming kTiming{21, 25};

// The same bicycle, whose lean pictures reach 3 pixels farther to the side it leans to.
RiderSeen LeaningRider() {
  RiderSeen rider = Rider();
  for (int picture = 0; picture < kLeanFrames; ++picture) {
    const int side = picture < kLeanFrames / 2 ? -5 : picture > kLeanFrames / 2 ? 5 : 0;
    if (side != 0) rider.touching[static_cast<size_t>(picture)].emplace_back(side, 0);
  }
  return rider;
}

TEST(HumanTaps, ALaterTapWaitsForTheOneBeforeAndEndedTapsAreForgotten) {
  TapSchedule taps;
  taps.Add(Tap{100, 10, Steering::kLeft});
  taps.Add(Tap{105, 4, Steering::kRight});  // would begin while left is still held
  taps.Add(Tap{200, 0, Steering::kRight});  // no tap at all
  EXPECT_EQ(taps.KeyAt(99), Steering::kNone);
  EXPECT_EQ(taps.KeyAt(109), Steering::kLeft);
  EXPECT_EQ(taps.KeyAt(110), Steering::kRight);
  EXPECT_EQ(taps.KeyAt(113), Steering::kRight);
  EXPECT_EQ(taps.KeyAt(114), Steering::kNone);
  ASSERT_EQ(taps.Taps().size(), 2u);
  taps.Drop(112);
  EXPECT_EQ(taps.Taps().size(), 1u);
}

TEST(HumanPlanner, RidesStraightOnAnEmptyRoad) {
  const Tap tap = ChooseTap(EmptyRoad(), Rider(), TapSchedule{}, 1000, kTiming);
  EXPECT_EQ(tap.direction, Steering::kNone);
}

TEST(HumanPlanner, SteersAroundWhatStandsInItsLaneOnTheOpenSide) {
  Sight sight = EmptyRoad();
  Fill(sight.still, 120, 60, 175, 75);  // a car ahead, reaching to the right of the middle
  const Tap tap = ChooseTap(sight, Rider(), TapSchedule{}, 1000, kTiming);
  EXPECT_EQ(tap.direction, Steering::kRight);
  EXPECT_EQ(tap.start, 1000u + 21u);
}

TEST(HumanPlanner, SteersToAnArrowItCanReachButNotIntoAWallForIt) {
  Sight sight = EmptyRoad();
  Fill(sight.arrow, 130, 40, 140, 50);
  EXPECT_EQ(ChooseTap(sight, Rider(), TapSchedule{}, 1000, kTiming).direction, Steering::kLeft);
  Fill(sight.still, 100, 20, 145, 38);  // a wall right behind the arrow
  EXPECT_EQ(ChooseTap(sight, Rider(), TapSchedule{}, 1000, kTiming).direction, Steering::kNone);
}

// Whether the bicycle keeps off a kerb running up the whole screen to the
// left, up to x = kerb, for `frames` frames of the plan.
bool KeepsOffTheKerb(const RiderSeen& rider, const TapSchedule& plan, int kerb, int frames) {
  int16_t lean = rider.lean;
  int16_t riderX = rider.riderX;
  for (int n = 1; n <= frames; ++n) {
    const Steering key = plan.KeyAt(1000 + static_cast<uint64_t>(n));
    lean = LeanAfterKeys(lean, key == Steering::kLeft, key == Steering::kRight);
    riderX = RiderXAfter(riderX, lean);
    for (const auto& pixel : rider.touching[static_cast<size_t>(LeanFrameOf(lean))]) {
      if (riderX / 64 + pixel.first <= kerb) return false;
    }
  }
  return true;
}

TEST(HumanPlanner, NearAKerbTapsOnlyWhatStillClearsHeldAFrameLongerOrShorter) {
  const int look = kCentreY * 128 / Rider().speed;  // frames until the screen's top comes down
  const uint64_t next = 1000 + kTiming.reaction + kTiming.interval;
  for (int kerb = 100; kerb < 150; ++kerb) {
    Sight sight = EmptyRoad();
    Fill(sight.still, 0, 0, kerb, kSightHeight - 1);
    RiderSeen rider = LeaningRider();
    rider.lean = -8;  // drifting slowly towards the kerb, the bicycle leaning
    const Tap tap = ChooseTap(sight, rider, TapSchedule{}, 1000, kTiming);
    // However the hand slips, some tap at the next decision keeps the bicycle off the kerb.
    for (int slip : {-1, 0, 1}) {
      Tap held = tap;
      held.frames = tap.direction == Steering::kNone ? 0 : tap.frames + slip;
      bool saved = false;
      for (int frames : {0, 3, 6, 10, 15}) {
        for (Steering direction : {Steering::kLeft, Steering::kRight}) {
          TapSchedule plan;
          plan.Add(held);
          plan.Add(Tap{next, frames, direction});
          saved = saved || KeepsOffTheKerb(rider, plan, kerb, look);
        }
      }
      EXPECT_TRUE(saved) << "kerb at " << kerb << ", a tap of " << tap.frames << " held " << slip;
    }
  }
}

TEST(HumanPlanner, GivesWayToABallRollingIntoItsPath) {
  Sight sight = EmptyRoad();
  SeenThing ball;
  ball.left = 100;
  ball.right = 107;
  ball.top = 80;
  ball.bottom = 87;
  for (int y = 80; y <= 87; ++y) {
    for (int x = 100; x <= 107; ++x) ball.pixels.emplace_back(x, y);
  }
  ball.speedX = 1.0;  // reaches the middle as the bicycle comes to its row
  sight.moving.push_back(ball);
  EXPECT_NE(ChooseTap(sight, Rider(), TapSchedule{}, 1000, kTiming).direction, Steering::kNone);
  sight.moving[0].speedX = 0;  // lying still, far to the left
  EXPECT_EQ(ChooseTap(sight, Rider(), TapSchedule{}, 1000, kTiming).direction, Steering::kNone);
}

// A graphics screen of one colour, on which patches are painted.
class PaintedScreen {
 public:
  PaintedScreen() {
    for (auto& plane : planes_) plane.assign(65536, 0);
    screen_.lineOffset = kSightWidth / 4;
    for (int p = 0; p < 4; ++p) screen_.planes[p] = planes_[p].data();
  }
  void Paint(int left, int top, int right, int bottom, uint8_t colour) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) planes_[x % 4][y * kSightWidth / 4 + x / 4] = colour;
    }
  }
  const pc::Screen& screen() const { return screen_; }

 private:
  std::vector<uint8_t> planes_[4];
  pc::Screen screen_{};
};

TEST(HumanSight, ABallRollsButAChildSwingingItsArmStands) {
  constexpr uint8_t kSpriteRed = 4;
  PaintedScreen before, now;
  before.Paint(100, 50, 110, 60, kSpriteRed);  // a ball of 11 pixels
  now.Paint(104, 50, 114, 60, kSpriteRed);     // four frames later
  before.Paint(200, 40, 213, 57, kSpriteRed);  // a child, its arm at its side
  now.Paint(200, 40, 219, 57, kSpriteRed);     // the arm stretched out to the road
  const Sight sight = See(now.screen(), 0, SeeThings(before.screen(), 0), 4);
  ASSERT_EQ(sight.moving.size(), 2u);
  EXPECT_DOUBLE_EQ(sight.moving[0].speedX, 0.0);  // the child, met first from the top
  EXPECT_DOUBLE_EQ(sight.moving[1].speedX, 1.0);
  // The child is kept clear of by the whole reach of its arm, the ball by what is seen.
  const std::vector<std::pair<int, int>>& child = sight.moving[0].pixels;
  EXPECT_NE(std::find(child.begin(), child.end(), std::make_pair(222, 45)), child.end());
  EXPECT_NE(std::find(child.begin(), child.end(), std::make_pair(197, 45)), child.end());
  EXPECT_EQ(sight.moving[1].pixels.size(), 121u);
}

TEST(HumanSight, ABallJustLeavingTheChildsHandIsNotJudgedByTheChild) {
  constexpr uint8_t kSpriteBlue = 2;
  PaintedScreen before, now;
  before.Paint(100, 40, 119, 57, kSpriteBlue);  // the child holding the ball out
  now.Paint(100, 40, 113, 57, kSpriteBlue);     // the child alone
  now.Paint(118, 43, 128, 53, kSpriteBlue);     // the ball, rolled off to the right
  const Sight sight = See(now.screen(), 0, SeeThings(before.screen(), 0), 4);
  ASSERT_EQ(sight.moving.size(), 2u);
  EXPECT_DOUBLE_EQ(sight.moving[1].speedX, 0.0);  // not the 3 pixels a frame of the middles
}

TEST(RoadSections, ReadFromTheLevelsHeadingsAndCountedPerSection) {
  const std::string level =
      "# ---- not a section (rows 1-2)\n"
      "put lamp 3 3\n"
      "# -- Lindenweg: the learning stretch (rows 100-199)\n"
      "put lamp 150 3\n"
      "# -- Ahornweg: maples and a traffic\n"
      "# island in the middle (rows 50-99)\n"
      "# -- the square before the office (rows 0-49)\n";
  const std::vector<RoadSection> sections = ReadRoadSections(level);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].name, "Lindenweg");
  EXPECT_EQ(sections[1].name, "Ahornweg");
  EXPECT_EQ(sections[1].first, 50);
  EXPECT_EQ(sections[1].last, 99);
  EXPECT_EQ(sections[2].name, "the square before the office");

  std::vector<HumanRide> rides(4);
  rides[0].furthestRow = 150;  // ends in Lindenweg
  rides[1].furthestRow = 60;   // in Ahornweg
  rides[2].furthestRow = 20;   // on the square
  rides[3].finished = true;
  const std::string table = PassTable(sections, rides);
  EXPECT_NE(table.find("| Lindenweg | 199–100 | 100 % | 75 % | 25 % |"), std::string::npos)
      << table;
  EXPECT_NE(table.find("| Ahornweg | 99–50 | 75 % | 50 % | 33 % |"), std::string::npos) << table;
  EXPECT_NE(table.find("| the square before the office | 49–0 | 50 % | 25 % | 50 % |"),
            std::string::npos)
      << table;
}

}  // namespace
