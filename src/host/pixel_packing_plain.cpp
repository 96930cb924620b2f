#include <cstring>

#include "host/pixel_packing.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read low byte first");

// Red, green and blue read as a word of the little-endian host, turned round:
// red lands in the high byte.
void PackRedHigh(const uint8_t* from, size_t count, uint32_t* to) {
  for (size_t x = 0; x < count; ++x, from += 3) {
    uint32_t word;
    std::memcpy(&word, from, sizeof word);
    to[x] = __builtin_bswap32(word) >> 8;
  }
}
