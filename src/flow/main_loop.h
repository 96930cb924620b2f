// The main loop and the attract cycle.
#pragma once

#include <cstdint>

void RunMainLoop();
int16_t AttractCycle();
void ResetRoadPosition();
