// The wait on the input status port against the loop of In(0x3DA) reads it
// stands for: from the same random moment of a frame, with or without a key
// waiting, with interrupts on or off, and with the machine switched off at a
// retrace, both end at the same tick with the same status, having let the
// keyboard interrupt in at the same reads and shown the host the same retraces.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "machine_snapshot.h"
#include "pc_fixture.h"

namespace platform_test {
namespace {

constexpr uint16_t kGamePort = 0x201;

struct Wait {
  uint8_t mask, wanted;
};

// Every wait the status bits can end: retrace begun or over, a blank outside
// the retrace, the display shown, the display disabled or shown.
constexpr Wait kWaits[] = {{0x08, 0x08}, {0x08, 0x00}, {0x09, 0x01}, {0x09, 0x00},
                           {0x01, 0x01}, {0x01, 0x00}, {0x09, 0x09}, {0x00, 0x00}};

// What the keyboard handler saw: the tick of each call.
std::vector<uint64_t> handlerTicks;

void KeyboardHandler(pc::InterruptFrame&) {
  handlerTicks.push_back(pc::Now());
  pc::In(0x60);
  pc::Out(0x20, 0x20);
}

struct Outcome {
  uint8_t status = 0;
  bool poweredOff = false;
  std::vector<uint64_t> handlerTicks;
  uint64_t retraces = 0;
};

class StatusWaitTest : public PcTest {
 protected:
  // A moment anywhere in a frame: whole lines, perhaps reads that cost a
  // microsecond each, then perhaps status reads that leave a spin armed (at
  // the start of a line, after three).
  void GoSomewhereAtRandom(std::mt19937& random) {
    for (auto lines = random() % 900; lines > 0; --lines) pc::Idle();
    if (random() % 2) {
      for (auto reads = random() % 40; reads > 0; --reads) pc::In(kGamePort);
    }
    for (auto reads = random() % 4; reads > 0; --reads) pc::In(kInputStatus);
  }

  template <typename WaitFn>
  Outcome Run(WaitFn wait) {
    Outcome outcome;
    handlerTicks.clear();
    const uint64_t retraces = host.retraces;
    try {
      outcome.status = wait();
    } catch (const pc::PowerOff&) {
      outcome.poweredOff = true;
    }
    outcome.handlerTicks = handlerTicks;
    outcome.retraces = host.retraces - retraces;
    return outcome;
  }
};

TEST_F(StatusWaitTest, WaitEndsWhereItsLoopOfReadsEnds) {
  std::mt19937 random(70);
  pc::DosSetVector(9, KeyboardHandler);
  constexpr uint64_t kNever = UINT64_MAX;
  uint64_t keyAtFrame = kNever, offAtFrame = kNever;
  host.onRetrace = [&](uint64_t frame, const pc::Screen&) {
    if (frame == keyAtFrame) pc::KeyboardSendScanCode(0x1C);
    if (frame == offAtFrame) pc::SwitchOff();
  };
  for (int trial = 0; trial < 1000; ++trial) {
    keyAtFrame = offAtFrame = kNever;
    PcTest::SetUp();
    pc::DosSetVector(9, KeyboardHandler);
    GoSomewhereAtRandom(random);
    const Wait wait = kWaits[random() % (sizeof kWaits / sizeof kWaits[0])];
    keyAtFrame = random() % 3 == 0 ? pc::FrameNumber() + 1 : kNever;
    offAtFrame = random() % 8 == 0 ? pc::FrameNumber() + 1 : kNever;
    if (random() % 3 == 0) pc::KeyboardSendScanCode(0x9C);
    if (random() % 4 == 0) pc::Cli();
    SCOPED_TRACE(::testing::Message()
                 << "trial " << trial << ": mask " << int{wait.mask} << " wanted "
                 << int{wait.wanted} << " from tick " << pc::Now());

    const MachineSnapshot start = TakeSnapshot();
    const Outcome byReads = Run([&] {
      uint8_t status;
      while (((status = pc::In(kInputStatus)) & wait.mask) != wait.wanted) {
      }
      return status;
    });
    const MachineSnapshot afterReads = TakeSnapshot();
    PutBack(start);
    const Outcome waited = Run([&] { return pc::WaitInputStatus(wait.mask, wait.wanted); });

    EXPECT_EQ(waited.status, byReads.status);
    EXPECT_EQ(waited.poweredOff, byReads.poweredOff);
    EXPECT_EQ(waited.handlerTicks, byReads.handlerTicks);
    EXPECT_EQ(waited.retraces, byReads.retraces);
    ExpectSameMachine(afterReads, TakeSnapshot());
    if (HasFailure()) return;
  }
}

// Through the shown lines the wait for the retrace ends at the frame's first
// tick, as the reads do.
TEST_F(StatusWaitTest, RetraceWaitFromMidFrameEndsAtTheNextFrame) {
  for (int i = 0; i < 200; ++i) pc::Idle();
  EXPECT_EQ(pc::WaitInputStatus(kRetraceBit, kRetraceBit), 0x09);
  EXPECT_EQ(pc::Now(), pc::kTicksPerFrame);
  EXPECT_EQ(host.lastFrame, 1u);
}

}  // namespace
}  // namespace platform_test
