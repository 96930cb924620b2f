#include "host/desktop/pixel_streaming.h"

#include <cstring>

// Processors without streaming stores write through the caches.
void StreamPixels(uint32_t* to, const uint32_t* from, size_t count) {
  std::memcpy(to, from, count * sizeof(uint32_t));
}

void FinishStreaming() {}
