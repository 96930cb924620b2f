// Roadside figures, the objects they send across the road, thrown papers.
#pragma once

#include <cstdint>

#include "ride/figure_table.h"
#include "sprites/sprite_numbers.h"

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
  bool landed;  // lies at its target
  int16_t oldFlightX, oldFlightY;
};

template <typename Slot>
struct ObjectPool {
  bool free[kPoolSlots];
  Slot slots[kPoolSlots];
  int16_t firstFree;  // kPoolSlots when every slot is in use
};

extern const uint16_t FigureImageSets[4];

extern ObjectPool<RoadsideFigure> FigurePool;
extern ObjectPool<CrossingObject> CrossingPool;
extern ObjectPool<ThrownPaper> PaperPool;
extern int16_t figureCursor;

// The drawing and erasing the road objects need, passed in by the ride.
using SheetSpriteDrawer = void (*)(uint16_t number, int16_t x, int16_t y);
using RectEraser = void (*)(int16_t x, int16_t y, int16_t w, int16_t h);

void EmptyObjectPools();
// While the old picture is erased: erase at the positions of two frames back, seen from
// prevViewY, and make the current positions the old ones.
void EraseRoadObjects(uint16_t prevViewY, RectEraser erase);
// After the scroll: papers, then figures, then crossing objects, drawn at viewY.
void UpdateAndDrawRoadObjects(uint16_t viewY, SheetSpriteDrawer draw);
// After the deliveries are counted: one paper for each of this frame's delivery
// records.
void LaunchPapers();
// Last in the frame: the figures whose table row the top of the screen has
// reached.
void SpawnFigures(uint16_t viewY);
