/*
 * Copies single pixels up to a 16-byte boundary of the target, then four at a time with streaming
 * stores, and the last one to three with memcpy.
 */
#include "host/desktop/pixel_streaming.h"

#include <emmintrin.h>

#include <cstring>

namespace {

constexpr size_t kLanes = 4;
constexpr uintptr_t kStoreAlignment = 16;

}  // namespace

void StreamPixels(uint32_t* to, const uint32_t* from, size_t count) {
  size_t x = 0;
  // _mm_stream_si128 faults on a target that is not 16-byte aligned; the source may lie anywhere,
  // as it is loaded unaligned.
  while (x < count && (reinterpret_cast<uintptr_t>(to + x) & (kStoreAlignment - 1)) != 0) {
    to[x] = from[x];
    ++x;
  }
  for (; x + kLanes <= count; x += kLanes) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + x), pixels);
  }
  if (x < count) std::memcpy(to + x, from + x, (count - x) * sizeof(uint32_t));
}

void FinishStreaming() { _mm_sfence(); }
