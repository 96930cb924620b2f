/*
 * Defines the test ride flag, 0 until HandleSwitch sets it to 1.
 */
#include "base/switches.h"

uint8_t testRideMode = 0;
