// The playfield renderer: a full view, and the scroll step that draws only the
// newly uncovered band and moves the pages through the ring.
#pragma once

#include <cstdint>

extern uint16_t viewY;          // world line of the top screen line, times two
extern int16_t viewFine;        // viewY mod 8
extern int16_t scrollDelta;     // change of viewY the next ScrollStep applies
extern int16_t horizontalFine;  // horizontal fine offset, always 0
extern uint16_t mapStride;
extern uint16_t bandMapRow;
extern uint16_t bandBlockRow;

void SetMapStride(uint16_t stride);
void RenderFullView();
void ScrollStep();
void RenderTopBand();
void MovePagesUp();
