// How near the bicycle came to anything that would have ended the ride.
#pragma once

#include <cstdint>

#include "platform/pc.h"

// The smallest distance, in pixels (the larger of the horizontal and the
// vertical gap), between a pixel of the bicycle as it is drawn on the screen
// and a pixel whose colour crashes the rider; limit when none is nearer.
int ObstacleDistance(const pc::Screen& screen, int limit);
