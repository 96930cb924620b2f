#include <tmmintrin.h>

#include <cstring>

#include "host/pixel_packing.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read low byte first");

namespace {

constexpr size_t kLanes = 4;            // pixels to a shuffle
constexpr size_t kBytesRead = 16;       // a shuffle's load, of which 12 are its pixels

void PackOneByOne(const uint8_t* from, size_t count, uint32_t* to) {
  for (size_t x = 0; x < count; ++x, from += 3) {
    uint32_t word;
    std::memcpy(&word, from, sizeof word);
    to[x] = __builtin_bswap32(word) >> 8;
  }
}

// Four pixels a shuffle: each one's blue, green and red into the low three
// bytes of its word, the high byte zero.
__attribute__((target("ssse3"))) void PackByShuffles(const uint8_t* from, size_t count,
                                                     uint32_t* to) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  size_t x = 0;
  for (; (x + kLanes) * 3 + (kBytesRead - kLanes * 3) <= count * 3; x += kLanes) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x * 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_shuffle_epi8(bytes, order));
  }
  PackOneByOne(from + x * 3, count - x, to + x);
}

}  // namespace

void PackRedHigh(const uint8_t* from, size_t count, uint32_t* to) {
  static const bool hasShuffles = __builtin_cpu_supports("ssse3");
  if (hasShuffles) {
    PackByShuffles(from, count, to);
  } else {
    PackOneByOne(from, count, to);
  }
}
