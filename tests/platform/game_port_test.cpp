#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "pc_fixture.h"

namespace platform_test {
namespace {

constexpr uint16_t kGamePort = 0x201;
constexpr double kTicksPerMicrosecond = pc::kTicksPerFrame * pc::kFramesPerSecond / 1e6;

// Fires the one-shots and measures how long, in microseconds of emulated
// time, the axis bit stays 1 (capped at a few milliseconds).
double OneShotMicroseconds(int axis) {
  pc::Out(kGamePort, 0);
  uint64_t start = pc::Now();
  int reads = 0;
  while ((pc::In(kGamePort) & (1 << axis)) && ++reads < 5000) {
  }
  return static_cast<double>(pc::Now() - start) / kTicksPerMicrosecond;
}

struct AxisCase {
  int axis;
  double position;
  double microseconds;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << "axis " << c.axis << " at " << c.position;
}

class GamePortAxisTest : public PcTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(GamePortAxisTest, OneShotLastsByThePosition) {
  const AxisCase& c = GetParam();
  pc::GamePortConnect(c.axis / 2, true);
  pc::GamePortSetAxis(c.axis, c.position);
  // Each read costs about a microsecond, so the measurement is that fine.
  EXPECT_NEAR(OneShotMicroseconds(c.axis), c.microseconds, 1.1)
      << "axis " << c.axis << " at " << c.position;
}

INSTANTIATE_TEST_SUITE_P(Positions, GamePortAxisTest,
                         ::testing::Values(AxisCase{0, -1.0, 24.2}, AxisCase{0, 0.0, 574.2},
                                           AxisCase{1, 1.0, 1124.2}, AxisCase{2, 0.5, 849.2},
                                           AxisCase{3, -0.5, 299.2},
                                           // out of range is held at the end stop
                                           AxisCase{0, 7.0, 1124.2}, AxisCase{1, -3.0, 24.2},
                                           AxisCase{1, std::nan(""), 574.2}));

TEST_F(PcTest, AxesOfAStickThatIsNotConnectedNeverTimeOut) {
  pc::GamePortConnect(0, true);
  pc::Out(kGamePort, 0);
  for (int i = 0; i < 3000; ++i) pc::In(kGamePort);  // about three milliseconds
  EXPECT_EQ(pc::In(kGamePort) & 0x0F, 0x0C);
  pc::GamePortConnect(0, false);
  EXPECT_EQ(pc::In(kGamePort) & 0x0F, 0x0F);
}

TEST_F(PcTest, OneShotsRunOnlyAfterAWriteToThePort) {
  pc::GamePortConnect(1, true);
  EXPECT_EQ(pc::In(kGamePort) & 0x0F, 0x03);
  pc::Out(kGamePort, 0xFF);
  EXPECT_EQ(pc::In(kGamePort) & 0x0F, 0x0F);
}

struct ButtonCase {
  int button;
  uint8_t clearedBit;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "button " << c.button; }

class GamePortButtonTest : public PcTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GamePortButtonTest, APressedButtonReadsZero) {
  EXPECT_EQ(pc::In(kGamePort) & 0xF0, 0xF0);
  pc::GamePortSetButton(GetParam().button, true);
  EXPECT_EQ(pc::In(kGamePort) & 0xF0, 0xF0 & ~GetParam().clearedBit);
  pc::GamePortSetButton(GetParam().button, false);
  EXPECT_EQ(pc::In(kGamePort) & 0xF0, 0xF0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GamePortButtonTest,
                         ::testing::Values(ButtonCase{0, 0x10}, ButtonCase{1, 0x20},
                                           ButtonCase{2, 0x40}, ButtonCase{3, 0x80},
                                           ButtonCase{4, 0x00}, ButtonCase{-1, 0x00}));

// Reads of the game port never jump ahead: a loop that counts its passes is
// how a joystick is measured, so each pass must cost the same time.
TEST_F(PcTest, GamePortReadsCostTheSameEvenWhenNothingChanges) {
  uint64_t start = pc::Now();
  for (int i = 0; i < 100; ++i) pc::In(kGamePort);
  uint64_t hundredReads = pc::Now() - start;
  for (int i = 0; i < 100; ++i) pc::In(kGamePort);
  EXPECT_EQ(pc::Now() - start, 2 * hundredReads);
  EXPECT_NEAR(static_cast<double>(hundredReads) / kTicksPerMicrosecond, 100.0, 2.0);
}

}  // namespace
}  // namespace platform_test
