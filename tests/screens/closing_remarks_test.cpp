// The closing remark of the result screen, chosen by how far the ride got.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "screens/result_screen.h"

namespace {

// The cases fit (progress + 1) / 5 rounded down: 3 gives 0, 4 gives 1, and 99 gives 20.
TEST(ClosingRemarks, OneRemarkForEveryFiveStepsOfProgress) {
  struct Case {
    int16_t progress;
    int16_t index;
  };
  const Case cases[] = {{0, 0},  {3, 0},   {4, 1},   {8, 1},  {9, 2},
                        {48, 9}, {49, 10}, {98, 19}, {99, 20}};
  for (const Case& c : cases) EXPECT_EQ(ClosingRemarkIndex(c.progress), c.index) << c.progress;
}

// The index is held between 0 and 20. With 32767, adding 1 within 16 bits would overflow and turn
// negative.
TEST(ClosingRemarks, ProgressOutsideTheRideStaysInsideTheTable) {
  EXPECT_EQ(ClosingRemarkIndex(-100), 0);
  EXPECT_EQ(ClosingRemarkIndex(104), 20);
  EXPECT_EQ(ClosingRemarkIndex(32767), 20);
}

// Two breaks make three lines, and the last line ends without one.
TEST(ClosingRemarks, EveryRemarkHasThreeLines) {
  for (const char* remark : ClosingRemarks) {
    const std::string text(remark);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.back(), '\n') << text;
  }
}

}  // namespace
