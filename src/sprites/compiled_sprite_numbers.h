// The numbers of the three families of compiled sprites.
#pragma once

#include <cstdint>

constexpr uint16_t kLastObjectSprite = 111;
constexpr uint16_t kFirstLayerASprite = 112;
constexpr uint16_t kLastLayerASprite = 131;
constexpr uint16_t kFirstLayerBSprite = 132;
constexpr uint16_t kLastLayerBSprite = 151;
