// The desktop's time of day, as DOS would have read it from the real-time clock.
#pragma once

#include "platform/pc.h"

pc::DosTime LocalTimeOfDay();
