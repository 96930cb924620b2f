/*
 * Switches the emulated PC on, off and on again, and checks what the game and the host see of it.
 * Once off, the game's calls leave by throwing PowerOff, while plain queries of the state still
 * answer. Powering on again starts from a clean machine tied to the new host, and the last test
 * relies on that to run one sequence twice and compare the results.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "pc_fixture.h"

namespace platform_test {
namespace {

using PowerTest = PcTest;

TEST_F(PowerTest, PowerOnBeginsFrameZero) {
  EXPECT_TRUE(pc::IsOn());
  // Power-on itself reports the first retrace, that of frame 0, before the game has made a call.
  EXPECT_EQ(host.retraces, 1u);
  EXPECT_EQ(host.lastFrame, 0u);
  EXPECT_EQ(pc::Now(), 0u);
  EXPECT_EQ(pc::FrameNumber(), 0u);
  EXPECT_EQ(pc::BiosGetVideoMode(), 0x03);
}

TEST_F(PowerTest, SwitchingOffInsideARetraceUnwindsTheWait) {
  host.onRetrace = [](uint64_t frame, const pc::Screen&) {
    if (frame == 3) pc::SwitchOff();
  };
  int waits = 0;
  EXPECT_THROW(
      for (;;) {
        WaitRetraceStart();
        ++waits;
      },
      pc::PowerOff);
  // The third wait is left by the exception before ++waits, so only two are counted.
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(host.lastFrame, 3u);
  EXPECT_FALSE(pc::IsOn());
}

struct OffCase {
  const char* call;
  void (*act)();
};

void PrintTo(const OffCase& c, std::ostream* os) { *os << c.call; }

class SwitchedOffTest : public PcTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffTest, EveryCallOfTheGameThrowsOnceOff) {
  // Switching off does not throw here; the next call of the game does.
  pc::SwitchOff();
  EXPECT_THROW(GetParam().act(), pc::PowerOff) << GetParam().call;
  EXPECT_NO_THROW({
    pc::Now();
    pc::FrameNumber();
    pc::InterruptsEnabled();
    pc::IsOn();
  });
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SwitchedOffTest,
    ::testing::Values(OffCase{"In", [] { pc::In(0x3DA); }},
                      OffCase{"Out", [] { pc::Out(0x3C8, 0); }},
                      OffCase{"Idle", [] { pc::Idle(); }}, OffCase{"Sti", [] { pc::Sti(); }},
                      OffCase{"ReadVideo", [] { pc::ReadVideo(0); }},
                      OffCase{"WriteVideo", [] { pc::WriteVideo(0, 0); }},
                      OffCase{"BiosSetVideoMode", [] { pc::BiosSetVideoMode(0x13); }},
                      OffCase{"DosOpen", [] { pc::DosOpen("X", 0); }},
                      OffCase{"DosGetTime", [] { pc::DosGetTime(); }},
                      OffCase{"DosPutChar", [] { pc::DosPutChar('x'); }}));

TEST_F(PowerTest, PowerOnResetsTheWholeMachine) {
  pc::BiosSetVideoMode(0x13);
  pc::WriteVideo(77, 5);
  pc::Cli();
  pc::DosSetVector(9, nullptr);
  pc::KeyboardSendScanCode(0x1C);
  pc::KeyboardTypeCharacter('a');
  // Moves the clock away from zero, so that the check of Now() after the second power-on means
  // something.
  for (int i = 0; i < 1000; ++i) pc::Idle();
  pc::SwitchOff();
  uint64_t firstHostRetraces = host.retraces;

  testing_pc::TestHost second;
  testing_pc::PowerOnTestPc(second, dir);
  EXPECT_TRUE(pc::IsOn());
  EXPECT_EQ(pc::Now(), 0u);
  EXPECT_EQ(pc::BiosGetVideoMode(), 0x03);
  EXPECT_TRUE(pc::InterruptsEnabled());
  EXPECT_NE(pc::DosGetVector(9), nullptr);
  EXPECT_EQ(PlaneByte(0, 77), 0);
  // Gives a key left over from before the chance to arrive, which the empty console input then
  // rules out.
  pc::Idle();
  uint8_t character = 0;
  EXPECT_FALSE(pc::DosDirectConsoleInput(character));
  EXPECT_EQ(second.retraces, 1u);
  WaitRetraceStart();
  EXPECT_EQ(second.retraces, 2u);
  // The retrace just waited for went to the second host alone.
  EXPECT_EQ(host.retraces, firstHostRetraces);
}

// The same calls on a fresh machine give the same times, frames and pictures.
TEST_F(PowerTest, TheSameCallsGiveTheSameTicks) {
  auto run = [this] {
    testing_pc::PowerOnTestPc(host, dir);
    std::vector<uint64_t> marks;
    host.onRetrace = [](uint64_t frame, const pc::Screen&) {
      if (frame % 3 == 0) pc::KeyboardSendScanCode(static_cast<uint8_t>(frame));
    };
    pc::BiosSetVideoMode(0x13);
    pc::GamePortConnect(0, true);
    pc::GamePortSetAxis(0, 0.25);
    for (int frame = 0; frame < 20; ++frame) {
      WaitRetraceStart();
      // A different number of Idles per frame, from 0 to 133, starts the measurements at varying
      // points of the frame.
      for (int i = 0; i < frame * 7; ++i) pc::Idle();
      pc::Out(0x201, 0);
      while (pc::In(0x201) & 1) {
      }
      marks.push_back(pc::Now());
      while (pc::In(0x3DA) & 1) {
      }
      marks.push_back(pc::Now());
      pc::WriteVideo(static_cast<uint16_t>(frame), 1);
      // The picture's version goes into the same list as the times, so one comparison covers both.
      marks.push_back(host.lastScreen.version);
    }
    // The first run powered on with no callback set. Left in place, it could send a key at frame 0
    // of the second run, and the two would differ.
    host.onRetrace = nullptr;
    return marks;
  };
  std::vector<uint64_t> first = run();
  EXPECT_EQ(run(), first);
}

}  // namespace
}  // namespace platform_test
