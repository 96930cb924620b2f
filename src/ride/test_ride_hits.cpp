// In a test ride the bicycle goes through obstacles; each new contact is
// counted on the screen instead of ending the ride.
#include "base/flow_status.h"
#include "ride/ride_outcome.h"
#include "ride/ride_state.h"

void CountTestRideHits(bool testRide) {
  RideStateRecord& ride = RideState;
  if (ride.hitHoldoff > 0) --ride.hitHoldoff;
  if (testRide && IsCollision(flowStatus)) {
    flowStatus = kRideRunning;
    if (!ride.hitLatch && ride.hitHoldoff == 0) {
      ride.hitLatch = true;
      ++ride.hitCount;
      ride.hitHoldoff = kHitHoldoff;
    }
  } else {
    ride.hitLatch = false;
  }
}
