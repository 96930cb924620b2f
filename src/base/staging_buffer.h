// The 64,000-byte buffer that every data file passes through on its way into
// video memory, the palette or the level map.
#pragma once

#include <cstdint>

constexpr uint32_t kStagingBufferSize = 64000;

extern uint8_t StagingBuffer[kStagingBufferSize];
