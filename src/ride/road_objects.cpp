// The three pools of road objects: figures beside the road, the things they
// send across it, and the papers flying to the subscribers' doors.
#include "ride/road_objects.h"

#include "base/random.h"
#include "display/video_memory.h"
#include "ride/ride_state.h"

// The order is relied on by ChooseFigureImages: entries 0 and 1 throw left, 2 and 3 throw right.
const uint16_t FigureImageSets[4] = {kBoyThrowingLeft, kGirlThrowingLeft, kBoyThrowingRight,
                                     kGirlThrowingRight};

ObjectPool<RoadsideFigure> FigurePool;
ObjectPool<CrossingObject> CrossingPool;
ObjectPool<ThrownPaper> PaperPool;
int16_t figureCursor;

namespace {

constexpr int16_t kFigureSize = 20;
constexpr int16_t kCrossingSize = 16;
constexpr int16_t kPaperWidth = 8;
constexpr int16_t kPaperHeight = 5;
constexpr int16_t kPaperDrop = 5;     // flight line below the arrow's row top
constexpr int16_t kPaperStep = 3;     // pixels per frame
constexpr int16_t kLeftLanding = 24;  // past the middle of the marker block
constexpr int16_t kRightLanding = 8;
constexpr int16_t kAnimationTimer = 2;
constexpr int16_t kFigureTimer = 12;
constexpr int16_t kCrossingOffsetX = 16;
constexpr int16_t kCrossingOffsetY = 3;
constexpr int16_t kFigureMiddle = 160;
constexpr int kShiftRowToView = 5;

template <typename Slot>
void EmptyPool(ObjectPool<Slot>& pool) {
  for (int i = 0; i < kPoolSlots; ++i) pool.free[i] = true;
  pool.firstFree = 0;
}

// The first free slot, now in use, or nullptr when the pool is full.
template <typename Slot>
Slot* TakeFirstFree(ObjectPool<Slot>& pool) {
  // firstFree is the lowest free index, or kPoolSlots when none is left; the range check also
  // keeps a bad value from indexing the arrays.
  if (pool.firstFree < 0 || pool.firstFree >= kPoolSlots) return nullptr;
  const int taken = pool.firstFree;
  pool.free[taken] = false;
  // Nothing below firstFree is free, so the search can start just above the taken slot. With 0, 1
  // and 3 in use, taking 2 moves firstFree to 4.
  int next = taken + 1;
  while (next < kPoolSlots && !pool.free[next]) ++next;
  pool.firstFree = static_cast<int16_t>(next);
  return &pool.slots[taken];
}

template <typename Slot>
void Release(ObjectPool<Slot>& pool, int slot) {
  pool.free[slot] = true;
  // Only a lower slot may move the mark, which keeps it the lowest free one: with firstFree at 4,
  // releasing 1 sets it to 1, while releasing 6 leaves it.
  if (slot < pool.firstFree) pool.firstFree = static_cast<int16_t>(slot);
}

// worldY is in lines and viewY in half lines, hence the shift. At viewY 37232 the top line is
// 18616, so worldY 18624 gives 8; objects above the screen give negative values.
int16_t ScreenY(int16_t worldY, uint16_t viewY) {
  return static_cast<int16_t>(worldY - (viewY >> 1));
}

// Figures and crossing objects: a square at the old position of each.
template <typename Slot>
void EraseSquares(ObjectPool<Slot>& pool, uint16_t prevViewY, RectEraser erase, int16_t size) {
  for (int i = 0; i < kPoolSlots; ++i) {
    if (pool.free[i]) continue;
    Slot& slot = pool.slots[i];
    erase(slot.oldX, ScreenY(slot.oldY, prevViewY), size, size);
    // The position still held here was drawn last frame. It is erased next frame, when the page
    // that shows it comes round again.
    slot.oldX = slot.x;
    slot.oldY = slot.y;
  }
}

void UpdateAndDrawPapers(uint16_t viewY, SheetSpriteDrawer draw) {
  for (int i = 0; i < kPoolSlots; ++i) {
    if (PaperPool.free[i]) continue;
    ThrownPaper& paper = PaperPool.slots[i];
    const int16_t screenY = ScreenY(paper.y, viewY);
    if (screenY >= kScreenHeight) {
      Release(PaperPool, i);
      continue;
    }
    // flightX goes on changing after the landing, but the landed branch below draws at targetX and
    // does not use it.
    paper.flightX = static_cast<int16_t>(paper.flightX + paper.step);
    if (--paper.timer == 0) {
      paper.timer = kAnimationTimer;
      // The mask wraps the eight flight pictures in both directions: thrown right, 0 - 1 becomes
      // 7; thrown left, 7 + 1 becomes 0.
      paper.frame = static_cast<int16_t>((paper.step >= 0 ? paper.frame - 1 : paper.frame + 1) & 7);
    }
    // The cover is drawn again each frame for as long as the paper keeps its slot, also after it
    // has landed.
    draw(kArrowCover, paper.arrowX, screenY);
    if (paper.landed) {
      draw(paper.direction == kThrownLeft ? kPaperLyingLeft : kPaperLyingRight, paper.targetX,
           screenY);
      continue;
    }
    const uint16_t flightX = static_cast<uint16_t>(paper.flightX);
    // Landing is tested against a point inside the marker block, not its edge. With targetX 32, a
    // paper thrown left from 160 still flies at 58 and lands at 55, the first step below 56.
    const bool flying = paper.direction == kThrownLeft
                            ? flightX >= static_cast<uint16_t>(paper.targetX + kLeftLanding)
                            : flightX < static_cast<uint16_t>(paper.targetX + kRightLanding);
    if (flying) {
      draw(static_cast<uint16_t>(kPaperFlightImages + paper.frame), paper.flightX,
           ScreenY(paper.flightY, viewY));
    } else {
      // In this frame only the arrow cover is drawn; the lying paper appears from the next frame
      // on.
      paper.landed = true;
    }
  }
}

void UpdateAndDrawFigures(uint16_t viewY, SheetSpriteDrawer draw) {
  for (int i = 0; i < kPoolSlots; ++i) {
    if (FigurePool.free[i]) continue;
    RoadsideFigure& figure = FigurePool.slots[i];
    if (--figure.timer == 0) {
      figure.timer = kFigureTimer;
      figure.frame = static_cast<int16_t>((figure.frame + 1) & 3);
    }
    const int16_t screenY = ScreenY(figure.y, viewY);
    if (screenY < kScreenHeight) {
      draw(static_cast<uint16_t>(figure.baseImage + figure.frame), figure.x, screenY);
    } else {
      Release(FigurePool, i);
    }
  }
}

void UpdateAndDrawCrossingObjects(uint16_t viewY, SheetSpriteDrawer draw) {
  for (int i = 0; i < kPoolSlots; ++i) {
    if (CrossingPool.free[i]) continue;
    CrossingObject& object = CrossingPool.slots[i];
    // delay serves twice: first as the wait before the start, then as the animation timer. A delay
    // of 10 gives eight still frames; from 2 downwards the object moves every frame, since the
    // reset value is 2 as well.
    if (object.delay <= kAnimationTimer)
      object.x = static_cast<int16_t>(object.x + object.velocity);
    if (--object.delay <= 0) {
      object.delay = kAnimationTimer;
      // phase runs through 0..15 and two phases share a picture. With velocity -2, phase 0 becomes
      // 14, which is picture 7, so the animation runs backwards for objects going left.
      object.phase = static_cast<int16_t>((object.phase + object.velocity) & 15);
    }
    const int16_t screenY = ScreenY(object.y, viewY);
    if (screenY < kScreenHeight) {
      draw(static_cast<uint16_t>(kCrossingImages + object.phase / 2), object.x, screenY);
    } else {
      Release(CrossingPool, i);
    }
  }
}

uint16_t ChooseFigureImages(const FigureRecord& record) {
  // A figure that sends nothing gets a fixed picture set facing the middle of the screen; the
  // others get one of two at random, chosen by the direction of their throw.
  if (record.velocity == 0)
    return record.x >= kFigureMiddle ? FigureImageSets[0] : FigureImageSets[3];
  if (record.velocity < 0) return FigureImageSets[Random(2)];
  return FigureImageSets[2 + Random(2)];
}

void SpawnCrossingObject(const FigureRecord& record, const RoadsideFigure& figure) {
  CrossingObject* object = TakeFirstFree(CrossingPool);
  // With a full crossing pool the figure still stands at the road, just without its object.
  if (object == nullptr) return;
  object->phase = 0;
  object->delay = record.delay > 1 ? record.delay : int16_t{1};
  object->velocity = record.velocity;
  object->x = static_cast<int16_t>(record.velocity > 0 ? figure.x + kCrossingOffsetX
                                                       : figure.x - kCrossingOffsetX);
  object->y = static_cast<int16_t>(figure.y + kCrossingOffsetY);
}

void SpawnFigure(int index) {
  const FigureRecord& record = FigureTable[index];
  // The cursor moves on before a slot is sought, so a record that meets a full pool is dropped and
  // not tried again in later frames.
  figureCursor = static_cast<int16_t>(index + 1);
  RoadsideFigure* figure = TakeFirstFree(FigurePool);
  if (figure == nullptr) return;
  figure->frame = 0;
  figure->timer = kFigureTimer;
  figure->x = record.x;
  figure->y = static_cast<int16_t>(record.row * kBlockSize);
  figure->baseImage = ChooseFigureImages(record);
  if (record.velocity != 0) SpawnCrossingObject(record, *figure);
}

}  // namespace

void EmptyObjectPools() {
  EmptyPool(FigurePool);
  EmptyPool(CrossingPool);
  EmptyPool(PaperPool);
  figureCursor = 0;
}

void EraseRoadObjects(uint16_t prevViewY, RectEraser erase) {
  EraseSquares(FigurePool, prevViewY, erase, kFigureSize);
  EraseSquares(CrossingPool, prevViewY, erase, kCrossingSize);
  for (int i = 0; i < kPoolSlots; ++i) {
    // Landed papers are left out because they no longer move on the road and are redrawn at the
    // same targetX.
    if (PaperPool.free[i] || PaperPool.slots[i].landed) continue;
    ThrownPaper& paper = PaperPool.slots[i];
    erase(paper.oldFlightX, ScreenY(paper.oldFlightY, prevViewY), kPaperWidth, kPaperHeight);
    paper.oldFlightX = paper.flightX;
    paper.oldFlightY = paper.flightY;
  }
}

void UpdateAndDrawRoadObjects(uint16_t viewY, SheetSpriteDrawer draw) {
  UpdateAndDrawPapers(viewY, draw);
  UpdateAndDrawFigures(viewY, draw);
  UpdateAndDrawCrossingObjects(viewY, draw);
}

void LaunchPapers() {
  const RideStateRecord& ride = RideState;
  for (int k = 0; k < ride.newDeliveries && k < kMaxDeliveryRecords; ++k) {
    ThrownPaper* paper = TakeFirstFree(PaperPool);
    // A full pool drops this record and the rest of the frame's records.
    if (paper == nullptr) return;
    const DeliveryRecord& record = ride.deliveryRecords[k];
    paper->arrowX = static_cast<int16_t>(record.arrowColumn * kBlockSize);
    paper->y = static_cast<int16_t>(record.arrowRow * kBlockSize);
    paper->frame = 0;
    paper->timer = kAnimationTimer;
    paper->targetX = static_cast<int16_t>(record.targetColumn * kBlockSize);
    // The flight starts at the arrow's own column, a little below the top of its row.
    paper->flightX = paper->arrowX;
    paper->flightY = static_cast<int16_t>(paper->y + kPaperDrop);
    paper->direction = static_cast<int16_t>(record.direction);
    paper->step = record.direction == kThrownLeft ? -kPaperStep : kPaperStep;
    paper->landed = false;
  }
}

void SpawnFigures(uint16_t viewY) {
  const int16_t topRow = static_cast<int16_t>(viewY >> kShiftRowToView);
  for (int index = figureCursor; index < kFigureRecords; ++index) {
    // The row falls as the ride goes on: viewY 37232 gives row 1163, so records of row 1163 or
    // more are due. Since a spawn sets the cursor past its record, the table must be sorted by
    // falling row; an earlier record not yet due would be passed over.
    if (topRow <= FigureTable[index].row) SpawnFigure(index);
  }
}
