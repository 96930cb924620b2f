// Where the figures stand beside the road: x in pixels, the level row, the
// frames before a figure sends its object across the road, and the object's
// speed and direction (0: none). The asset compiler checks the level against it.
#pragma once

#include <cstdint>

struct FigureRecord {
  int16_t x;
  int16_t row;
  int16_t delay;
  int16_t velocity;
};
constexpr int kFigureRecords = 17;
extern const FigureRecord FigureTable[kFigureRecords];
