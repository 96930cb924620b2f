#include <gtest/gtest.h>

#include <ostream>

#include "pc_fixture.h"

namespace platform_test {
namespace {

struct ClockCase {
  pc::DosTime atPowerOn;
  uint32_t frames;  // emulated time since power-on
  pc::DosTime expected;
};

void PrintTo(const ClockCase& c, std::ostream* os) {
  *os << int{c.atPowerOn.hours} << ":" << int{c.atPowerOn.minutes} << ":"
      << int{c.atPowerOn.seconds} << "." << int{c.atPowerOn.hundredths} << " + " << c.frames
      << " frames";
}

class DosClockTest : public PcTest, public ::testing::WithParamInterface<ClockCase> {};

// The time of day steps in BIOS timer ticks of 65,536 / 1,193,182 s: one
// second of frames is 18 ticks, 0.98 s.
TEST_P(DosClockTest, TimeOfDayIsThePowerOnClockPlusEmulatedTime) {
  const ClockCase& c = GetParam();
  pc::PowerOn(pc::Config{dir.string(), "", c.atPowerOn}, host);
  for (uint32_t i = 0; i < c.frames * pc::kLinesPerFrame; ++i) pc::Idle();
  pc::DosTime t = pc::DosGetTime();
  EXPECT_EQ(t.hours, c.expected.hours);
  EXPECT_EQ(t.minutes, c.expected.minutes);
  EXPECT_EQ(t.seconds, c.expected.seconds);
  EXPECT_EQ(t.hundredths, c.expected.hundredths);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DosClockTest,
    ::testing::Values(ClockCase{{0, 0, 0, 0}, 0, {0, 0, 0, 0}},
                      ClockCase{{12, 34, 56, 78}, 0, {12, 34, 56, 78}},
                      ClockCase{{0, 0, 0, 0}, 3, {0, 0, 0, 0}},  // 42.9 ms: not a tick yet
                      ClockCase{{0, 0, 0, 0}, 4, {0, 0, 0, 5}},  // 57 ms: one tick
                      ClockCase{{0, 0, 0, 0}, 70, {0, 0, 0, 98}},
                      ClockCase{{10, 59, 59, 50}, 70, {11, 0, 0, 48}},
                      ClockCase{{23, 59, 59, 99}, 70, {0, 0, 0, 97}},  // past midnight
                      // a minute holds 1,092 whole ticks
                      ClockCase{{0, 0, 0, 0}, 4200, {0, 0, 59, 97}}));

}  // namespace
}  // namespace platform_test
