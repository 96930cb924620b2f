// Roadside figures, the objects they send across the road, thrown papers.
#pragma once

#include <cstdint>

constexpr int kPoolSlots = 8;

struct RoadsideFigure {
  int16_t x;
  int16_t y;
  uint16_t baseImage;
  int16_t frame;
  int16_t timer;
  int16_t oldX, oldY;
};

struct CrossingObject {
  int16_t x;
  int16_t y;
  int16_t velocity;
  int16_t delay;
  int16_t phase;
  int16_t oldX, oldY;
};

struct ThrownPaper {
  int16_t arrowX;
  int16_t y;
  int16_t flightX;
  int16_t flightY;
  int16_t targetX;
  int16_t direction;
  int16_t step;
  int16_t frame;
  int16_t timer;
  uint8_t landed;
  int16_t oldFlightX, oldFlightY;
};

template <typename Slot>
struct ObjectPool {
  uint8_t free[kPoolSlots];
  Slot slots[kPoolSlots];
  int16_t firstFree;
};

struct FigureRecord {
  int16_t x;
  int16_t row;
  int16_t delay;
  int16_t velocity;
};
constexpr int kFigureRecords = 17;
extern const FigureRecord FigureTable[kFigureRecords];
extern const uint16_t FigureImageSets[4];

extern ObjectPool<RoadsideFigure> figurePool;
extern ObjectPool<CrossingObject> crossingPool;
extern ObjectPool<ThrownPaper> paperPool;
extern int16_t figureCursor;

void EmptyObjectPools();
void EraseRoadObjects();          // frame loop step 3
void UpdateAndDrawRoadObjects();  // step 12
void LaunchPapers();              // step 17
void SpawnFigures();              // step 18
