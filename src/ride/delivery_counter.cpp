// Counting the delivered papers into the ride's total and the counter's two
// digits.
#include "ride/delivery_counter.h"

#include "ride/ride_state.h"

namespace {

constexpr int16_t kDigits = 10;

}  // namespace

void CountDeliveries() {
  RideStateRecord& ride = RideState;
  ride.deliveries = static_cast<int16_t>(ride.deliveries + ride.newDeliveries);
  ride.deliveryUnits = static_cast<int16_t>(ride.deliveryUnits + ride.newDeliveries);
  if (ride.deliveryUnits >= kDigits) {
    ride.deliveryUnits = static_cast<int16_t>(ride.deliveryUnits - kDigits);
    // Past 99 the counter rolls over and shows the last two digits.
    ride.deliveryTens = static_cast<int16_t>((ride.deliveryTens + 1) % kDigits);
  }
}

uint16_t DigitImage(int16_t digit) {
  if (digit <= 0 || digit >= kDigits) return kDigitZeroImage;
  return static_cast<uint16_t>(kCounterPlate + digit);
}
