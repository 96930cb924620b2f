// The palette split by purpose: the colour under a sensor pixel decides what
// the bicycle touches. The asset compiler checks the art against the same table.
#include "ride/collision_scan.h"

namespace {

struct ColourRange {
  uint8_t first;
  uint8_t last;
  ColourClass colourClass;
};

// The palette split by purpose; colours between the ranges are ignored.
constexpr ColourRange kColourRanges[] = {
    {0, 7, kObjectHit},       {71, 104, kObstacleHit}, {105, 111, kRough},
    {112, 187, kObstacleHit}, {210, 210, kArrowRight}, {211, 211, kArrowLeft},
};

constexpr std::array<ColourClass, 256> BuildColourClasses() {
  std::array<ColourClass, 256> classes{};
  for (const ColourRange& range : kColourRanges) {
    for (int colour = range.first; colour <= range.last; ++colour) {
      classes[colour] = range.colourClass;
    }
  }
  return classes;
}

}  // namespace

const std::array<ColourClass, 256> ColourClasses = BuildColourClasses();
