// Everything a ride keeps, in one static record.
#pragma once

#include <cstdint>

constexpr int32_t kStartRoadPosition = 0x245C00;
constexpr uint16_t kStartViewY = 37232;
constexpr int16_t kCountdownFrames = 70;  // the road stands still this long at the start

// A paper on its way: where its arrow is and where it lands.
struct DeliveryRecord {
  uint16_t arrowColumn;   // map column of the arrow block
  uint16_t arrowRow;      // map row of the arrow block
  uint16_t targetColumn;  // map column of the marker it flies to
  uint16_t direction;     // kThrownLeft or kThrownRight
};
constexpr int kMaxDeliveryRecords = 8;
constexpr uint16_t kThrownLeft = 0;
constexpr uint16_t kThrownRight = 1;

// Units: a "sub" is 1/64; the road is counted in half lines (viewY's unit,
// 32 to a map row), the rider in pixels, both in subs.
struct RideStateRecord {
  int32_t roadPosition;            // sub-half-lines from the far end; falls by speed a frame
  uint16_t prevViewY;              // half lines: the view the road objects were drawn in
  int16_t speed;                   // sub-half-lines a frame
  int16_t targetSpeed;             // sub-half-lines a frame: what speed rises to
  int16_t progress;                // points 0..99 (kProgressCeiling: the finish)
  int16_t riderX;                  // sub-pixels: the rider's centre across the screen
  int16_t riderY;                  // sub-pixels: his centre down the screen
  int16_t lean;                    // -64 (left) .. 64 (right); moves riderX by 2 x lean a frame
  int16_t leanFrame;               // 0..6: the lean's picture, index into LayerAImages
  uint16_t pedalCounter;           // grows by speed a frame; bits 11..12 are the pedal phase
  uint16_t layerASprite;           // sprite number of the bicycle this frame
  uint16_t layerBSprite;           // sprite number of the rider's body this frame
  int16_t layerAX, layerAY;        // pixels: top-left corner of the bicycle
  int16_t layerBX, layerBY;        // pixels: top-left corner of the body
  int16_t oldLayerAX, oldLayerAY;  // pixels: where the bicycle was drawn, to erase
  int16_t deliveries;              // papers delivered this ride
  int16_t deliveryUnits;           // the counter's units digit
  int16_t deliveryTens;            // the counter's tens digit
  int16_t newDeliveries;           // papers thrown this frame (entries of deliveryRecords)
  DeliveryRecord deliveryRecords[kMaxDeliveryRecords];
  bool onRough;     // a sensor pixel lay on rough ground this frame
  int16_t endCode;  // the flow status the ride ended with
  // counters local to one ride
  int16_t countdown;   // frames the road still stands before the start
  bool firstFrame;     // the picture is not faded in yet
  bool hitLatch;       // test ride: the bicycle is still in the obstacle it hit
  uint16_t hitCount;   // test ride: obstacles hit
  int16_t hitHoldoff;  // test ride: frames until a new hit counts
};
extern RideStateRecord RideState;

// The values every ride starts with, its counters and its empty pools.
void SetRideStartValues();
