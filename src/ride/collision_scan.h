// Collision by the colours under the bicycle's sensor pixels.
#pragma once

#include <cstdint>

enum ColourClass : uint8_t {
  kIgnore,
  kObjectHit,
  kObstacleHit,
  kRough,
  kArrowRight,
  kArrowLeft,
};
extern const ColourClass ColourClasses[256];

void CollisionScan();
void DeliverySearch(uint8_t arrowCode, uint8_t markerCode, uint16_t direction);
