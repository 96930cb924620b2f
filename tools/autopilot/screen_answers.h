// How a player who wants to ride answers the screens around the ride: leaves
// the title, skips the instruction pages, passes the crash, the result and
// the table and types a name when the table takes one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/current_screen.h"
#include "host/core/input_script.h"

// The events to send `in` frames after `screen` came up; none most frames.
std::vector<InputEvent> AnswerScreen(GameScreen screen, uint64_t in, const std::string& name);
