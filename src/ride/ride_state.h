// Everything a ride keeps, in one static record.
#pragma once

#include <cstdint>

constexpr int32_t kStartRoadPosition = 0x245C00;
constexpr uint16_t kStartViewY = 37232;

struct DeliveryRecord {
  uint16_t arrowColumn;
  uint16_t arrowRow;
  uint16_t targetColumn;
  uint16_t direction;  // 0 thrown to the left, 1 to the right
};
constexpr int kMaxDeliveryRecords = 8;
constexpr uint16_t kThrownLeft = 0;
constexpr uint16_t kThrownRight = 1;

struct RideStateRecord {
  int32_t roadPosition;
  uint16_t prevViewY;
  int16_t speed;
  int16_t targetSpeed;
  int16_t progress;
  int16_t riderX;
  int16_t riderY;
  int16_t lean;
  int16_t leanFrame;
  uint16_t pedalCounter;
  uint16_t layerASprite;
  uint16_t layerBSprite;
  int16_t layerAX, layerAY;
  int16_t layerBX, layerBY;
  int16_t oldLayerAX, oldLayerAY;
  int16_t deliveries;
  int16_t deliveryUnits;
  int16_t deliveryTens;
  int16_t newDeliveries;
  DeliveryRecord deliveryRecords[kMaxDeliveryRecords];
  uint8_t onRough;
  int16_t endCode;
  // counters local to one ride
  int16_t countdown;
  uint8_t firstFrame;
  uint8_t hitLatch;
  uint16_t hitCount;
  int16_t hitHoldoff;
};
extern RideStateRecord RideState;

// The values every ride starts with, its counters and its empty pools.
void SetRideStartValues();
