// Writing a window's pixels, which the desktop takes from memory and the
// program never reads back: past the caches where the processor can, so a
// frame does not first read in every line it overwrites (at 4K, halving the
// memory traffic of a frame).
#pragma once

#include <cstddef>
#include <cstdint>

void StreamPixels(uint32_t* to, const uint32_t* from, size_t count);
// Makes every streamed pixel visible to others (the desktop) before it goes on.
void FinishStreaming();
