// Packing three-byte pixels into words with red high: every length, so that
// both the wide part and the pixels left over at a line's end are checked.
#include "host/pixel_packing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PixelPacking, EveryPixelOfEveryLengthGetsItsOwnBytes) {
  for (size_t count : {0, 1, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 320, 321}) {
    std::vector<uint8_t> bytes(count * 3 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    std::vector<uint32_t> pixels(count + 1, 0xDEADBEEF);
    PackRedHigh(bytes.data(), count, pixels.data());
    for (size_t x = 0; x < count; ++x) {
      const uint32_t expected = uint32_t{bytes[x * 3]} << 16 | uint32_t{bytes[x * 3 + 1]} << 8 |
                                bytes[x * 3 + 2];
      ASSERT_EQ(pixels[x], expected) << "pixel " << x << " of " << count;
    }
    EXPECT_EQ(pixels[count], 0xDEADBEEFu) << "written past " << count << " pixels";
  }
}

}  // namespace
