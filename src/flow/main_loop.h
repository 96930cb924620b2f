// The main loop and the attract cycle.
#pragma once

#include <cstdint>

extern uint16_t levelSetIndex;  // only level set 0 exists

void RunMainLoop();
int16_t AttractCycle();
void ResetRoadPosition();
