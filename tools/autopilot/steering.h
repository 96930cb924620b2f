// What the autopilot can do with the handlebars in a stretch of frames.
#pragma once

#include <cstdint>

enum class Steering : uint8_t { kNone, kLeft, kRight };
