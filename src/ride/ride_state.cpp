// The ride's static records and the values a ride starts with.
#include "ride/ride_state.h"

#include "base/flow_status.h"
#include "ride/motion.h"
#include "ride/road_objects.h"

RideStateRecord RideState;

namespace {

// Used for both axes, so the rider's centre starts at (160, 160).
constexpr int16_t kRiderStart = 0x2800;  // 160 pixels in 1/64
constexpr int16_t kUprightLeanFrame = LeanFrameOf(0);

}  // namespace

void SetRideStartValues() {
  RideStateRecord& ride = RideState;
  ride.speed = 0;
  ride.riderX = kRiderStart;
  ride.riderY = kRiderStart;
  ride.lean = 0;
  ride.pedalCounter = 0;
  ride.leanFrame = kUprightLeanFrame;
  ride.deliveries = 0;
  ride.deliveryUnits = 0;
  ride.deliveryTens = 0;
  // The previous end sequence can leave kRideObstacleHit here, which the first pass of an ordinary
  // ride would take for a crash and answer with EndWait.
  flowStatus = kRideRunning;
  ride.onRough = false;
  EmptyObjectPools();
  ride.countdown = kCountdownFrames;
  ride.firstFrame = true;
  ride.hitLatch = false;
  ride.hitCount = 0;
  ride.hitHoldoff = 0;
}
