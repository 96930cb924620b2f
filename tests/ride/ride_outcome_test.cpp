/*
 * Checks what follows from a ride's events: hits counted in a test ride, entry to the high scores,
 * and the delivery counter with its digit images. The hit tests write a collision into flowStatus
 * frame by frame and call CountTestRideHits, which in a test ride counts the contact and sets the
 * status back to running, and otherwise leaves it alone. The other tests set the global state
 * directly and call one function.
 */
#include "ride/ride_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "base/flow_status.h"
#include "ride/delivery_counter.h"
#include "ride/ride_state.h"
#include "ride_fixture.h"
#include "screens/highscores.h"

namespace {

class RideOutcomeTest : public RideTest {
 protected:
  // One frame of test-ride counting per character: '-' an obstacle, '*' an
  // object, '.' free road. Returns flowStatus after each frame as it stands.
  static std::string Ride(const std::string& contacts, bool testRide) {
    std::string statuses;
    for (char c : contacts) {
      flowStatus = c == '-' ? kRideObstacleHit : c == '*' ? kRideObjectHit : kRideRunning;
      CountTestRideHits(testRide);
      // Read after the counting, so a collision that was taken back shows as '.' and one that
      // stands as 'x'.
      statuses += flowStatus == kRideRunning ? '.' : 'x';
    }
    return statuses;
  }
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

struct HitCase {
  const char* name;
  std::string contacts;
  uint16_t hits;
};

// A hit on frame 1 blocks counting until frame 36. A second contact from frame 16 to 35 is
// therefore missed, while one that lasts to frame 36 counts there. A contact that never breaks off
// counts once, even over 100 frames.
TEST_F(RideOutcomeTest, TestRideCountsEachContactOnceAndWaitsThirtyFiveFrames) {
  const HitCase cases[] = {
      {"100 frames of contact", Repeat('-', 100), 1},
      {"second contact over within the 35 frames",
       Repeat('-', 5) + Repeat('.', 10) + Repeat('-', 15) + Repeat('.', 20), 1},
      {"second contact lasting beyond them", Repeat('-', 5) + Repeat('.', 10) + Repeat('-', 30), 2},
      {"second contact ending in the frame before",
       Repeat('-', 5) + Repeat('.', 10) + Repeat('*', 20) + ".", 1},
      {"second contact reaching the 36th frame", Repeat('-', 5) + Repeat('.', 10) + Repeat('*', 21),
       2},
      {"contacts apart by more than 35 frames", "-" + Repeat('.', 40) + "*" + Repeat('.', 40) + "-",
       3},
      {"no contact", Repeat('.', 50), 0},
  };
  for (const HitCase& c : cases) {
    // The fixture sets up once for the whole test, so each case must clear the hit count and the
    // wait left by the one before.
    SetRideStartValues();
    const std::string statuses = Ride(c.contacts, true);
    EXPECT_EQ(RideState.hitCount, c.hits) << c.name;
    EXPECT_EQ(statuses, Repeat('.', static_cast<int>(c.contacts.size()))) << c.name;
  }
}

TEST_F(RideOutcomeTest, OutsideATestRideACollisionStandsAndNothingIsCounted) {
  EXPECT_EQ(Ride("..-", false), "..x");
  EXPECT_EQ(RideState.hitCount, 0);
  EXPECT_EQ(Ride("*", false), "x");
  flowStatus = kRideEscape;
  CountTestRideHits(true);
  EXPECT_EQ(flowStatus, kRideEscape) << "Esc is not a collision";
}

struct EntryCase {
  uint16_t score;
  uint16_t lastEntry;
  bool enters;
};

// A score equal to the last entry enters, but 0 does not, even against an empty last entry of 0.
// The pair 198 and 65535 needs an unsigned comparison: as a signed number 65535 would be -1 and
// 198 would wrongly enter.
TEST_F(RideOutcomeTest, NameEntryForAScoreAboveZeroAndNotBelowTheLastEntry) {
  const EntryCase cases[] = {
      {50, 50, true}, {49, 50, false},     {51, 50, true},       {0, 0, false},
      {1, 0, true},   {198, 65535, false}, {65535, 65535, true},
  };
  for (const EntryCase& c : cases) {
    HighscoreTable[kHighscoreEntries - 1].score = c.lastEntry;
    EXPECT_EQ(EntersHighscoreTable(c.score), c.enters)
        << "score " << c.score << " last entry " << c.lastEntry;
  }
}

struct CounterCase {
  int16_t unitsBefore;
  int16_t tensBefore;
  int16_t newDeliveries;
  int16_t units;
  int16_t tens;
};

// 37 + 8 gives units 15, so 5 with one carried into the tens: 45. 99 + 1 shows 00, while the total
// in deliveries is a plain sum that does not depend on the digits.
TEST_F(RideOutcomeTest, DeliveryCounterCarriesIntoTheTensAndRollsOverPast99) {
  const CounterCase cases[] = {
      {0, 0, 1, 1, 0}, {9, 0, 1, 0, 1}, {7, 3, 8, 5, 4},
      {9, 9, 1, 0, 0}, {4, 2, 0, 4, 2}, {9, 8, 8, 7, 9},
  };
  for (const CounterCase& c : cases) {
    RideState.deliveries = 10;
    RideState.deliveryUnits = c.unitsBefore;
    RideState.deliveryTens = c.tensBefore;
    RideState.newDeliveries = c.newDeliveries;
    CountDeliveries();
    EXPECT_EQ(RideState.deliveryUnits, c.units)
        << c.tensBefore << c.unitsBefore << " + " << c.newDeliveries;
    EXPECT_EQ(RideState.deliveryTens, c.tens)
        << c.tensBefore << c.unitsBefore << " + " << c.newDeliveries;
    EXPECT_EQ(RideState.deliveries, 10 + c.newDeliveries);
  }
  // The image for 0 comes after the one for 9, so digit 0 is 99 and digits 1 to 9 are 90 to 98.
  const uint16_t images[10] = {99, 90, 91, 92, 93, 94, 95, 96, 97, 98};
  for (int16_t digit = 0; digit < 10; ++digit) EXPECT_EQ(DigitImage(digit), images[digit]);
}

}  // namespace
