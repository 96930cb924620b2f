#include "base/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class RandomTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRandom(); }
};

// Worked by hand from the initial state words 7F03 8134 48BC 2347:
// a = 7F15, s1 = 0049 (carry), s2 = 4906, s3 = 6C4D, s0 = EB62; EB62 * 18 >> 16 = 16.
TEST_F(RandomTest, FirstDrawFromTheInitialStateCarriesThroughAllFourWords) {
  EXPECT_EQ(Random(18), 16);
}

// With the limit FFFF a draw shows the new first word nearly raw (s0 - 1,
// FFFF * s0 >> 16), and the first add always carries. From the initial state
// the carry out of each of the four adds into the next comes 3 to 8 times in
// these eight draws, so a carry dropped anywhere changes a low bit of one.
TEST_F(RandomTest, RawDrawsShowEveryCarryBetweenTheStateWords) {
  const uint16_t expected[] = {0xEB3C, 0x8BDF, 0xD840, 0x1FF4, 0xD285, 0x3205, 0xB289, 0x7AB2};
  for (uint16_t value : expected) EXPECT_EQ(Random(0xFFFF), value);
}

TEST_F(RandomTest, StaysBelowItsLimitAndReachesEveryValue) {
  for (uint16_t n : std::initializer_list<uint16_t>{1, 2, 18, 1000}) {
    std::set<uint16_t> seen;
    for (int i = 0; i < 20000; ++i) {
      const uint16_t value = Random(n);
      ASSERT_LT(value, n);
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), n) << "limit " << n;
  }
}

TEST_F(RandomTest, SeedReplacesOnlyTheHighByteOfTheFirstWord) {
  SeedRandom(0x7F);  // the initial high byte: nothing changes
  const uint16_t unchanged = Random(1000);
  ResetRandom();
  EXPECT_EQ(Random(1000), unchanged);

  ResetRandom();
  SeedRandom(42);
  const uint16_t seeded = Random(1000);
  ResetRandom();
  SeedRandom(43);
  EXPECT_NE(Random(1000), seeded);
}

TEST_F(RandomTest, ResetRepeatsTheSequence) {
  uint16_t first[16];
  for (uint16_t& value : first) value = Random(18);
  ResetRandom();
  for (uint16_t expected : first) EXPECT_EQ(Random(18), expected);
}

}  // namespace
