// The switches given on the command line.
#pragma once

#include <cstdint>

extern uint8_t testRideMode;  // set by "/Radfahrt", never cleared
