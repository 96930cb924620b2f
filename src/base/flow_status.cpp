/*
 * Starts at 0, which reads as both kScreenWaiting and kRideRunning.
 */
#include "base/flow_status.h"

int16_t flowStatus = 0;
