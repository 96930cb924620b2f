// Collision by the colours under the bicycle's sensor pixels.
#pragma once

#include <array>
#include <cstdint>

enum ColourClass : uint8_t {
  kIgnore,
  kObjectHit,
  kObstacleHit,
  kRough,
  kArrowRight,
  kArrowLeft,
};
extern const std::array<ColourClass, 256> ColourClasses;  // by palette index

void CollisionScan();
void DeliverySearch(uint8_t arrowCode, uint8_t markerCode, uint16_t direction);
