// The trace: one JSON object a line per frame, describing the picture that
// frame's retrace makes visible and the game state at that moment.
#pragma once

#include <cstdint>
#include <string>

#include "flow/game.h"

// {"frame":F,"screen":"title","flowStatus":0} and, during a ride, the ride's
// fields: roadPosition, viewY, speed, targetSpeed, progress, riderX, lean,
// leanFrame, deliveries, hitCount. No line feed.
std::string FormatTraceLine(uint64_t frame, const GameSnapshot& snapshot);
