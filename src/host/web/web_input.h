// Keys, typed text and the gamepad as the page reports them, queued until
// the next frame begins.
#pragma once

#include <vector>

#include "host/core/input_script.h"

// The events that arrived since the last call, in order.
std::vector<InputEvent> TakePageInput();
