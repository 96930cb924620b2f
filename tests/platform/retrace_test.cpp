#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "pc_fixture.h"

namespace platform_test {
namespace {

using RetraceTest = PcTest;

constexpr uint16_t kUnmodelledPort = 0x80;

struct StatusCase {
  uint32_t line;     // scan line of the frame at which the status is read
  uint8_t expected;  // bits 0 and 3
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << "line " << c.line; }

class StatusAtLineTest : public PcTest, public ::testing::WithParamInterface<StatusCase> {};

// Idle moves exactly one line; the read then samples a microsecond into it,
// inside the line's displayed part.
TEST_P(StatusAtLineTest, StatusBitsFollowTheFrameLayout) {
  for (uint32_t i = 0; i < GetParam().line; ++i) pc::Idle();
  EXPECT_EQ(pc::In(kInputStatus), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, StatusAtLineTest,
                         ::testing::Values(StatusCase{0, 0x09}, StatusCase{1, 0x09},
                                           StatusCase{2, 0x01}, StatusCase{48, 0x01},
                                           StatusCase{49, 0x00}, StatusCase{300, 0x00},
                                           StatusCase{448, 0x00}, StatusCase{449, 0x09}));

TEST_F(RetraceTest, HorizontalBlankEndsEachShownLine) {
  for (int i = 0; i < 100; ++i) pc::Idle();
  EXPECT_EQ(pc::In(kInputStatus), 0x00);
  EXPECT_EQ(pc::In(kInputStatus), 0x01);  // a spin: it completes where the blank begins
  EXPECT_EQ(pc::Now() % pc::kTicksPerLine, 640u);
  EXPECT_EQ(pc::In(kInputStatus), 0x00);
  EXPECT_EQ(pc::Now() % pc::kTicksPerLine, 0u);
  EXPECT_EQ(pc::Now() / pc::kTicksPerLine, 101u);
}

TEST_F(RetraceTest, RetraceWaitReturnsAtTheFrameStartAfterAFewReadsALine) {
  for (int i = 0; i < 200; ++i) pc::Idle();  // mid-frame
  for (uint64_t frame = 1; frame <= 5; ++frame) {
    int reads = 0;
    WaitRetraceStart(&reads);
    EXPECT_EQ(pc::Now(), frame * pc::kTicksPerFrame);
    EXPECT_EQ(pc::FrameNumber(), frame);
    EXPECT_EQ(host.lastFrame, frame);
    // A real adapter answers some 14,000 reads a frame; here two a shown
    // line and a handful around the blank.
    EXPECT_LE(reads, 2 * 400 + 8);
  }
  EXPECT_EQ(host.retraces, 6u);  // frame 0 began at power-on
}

// Jumping over a spin must never skip a moment the poll could have seen: the
// same wait with an access between the reads (which rules out jumps) ends at
// the same place, give or take one read.
TEST_F(RetraceTest, JumpsEndWhereAnUnhurriedPollEnds) {
  struct Wait {
    uint8_t mask, until;
  };
  const Wait waits[] = {{0x09, 0x01}, {0x09, 0x00}, {0x08, 0x08}, {0x01, 0x01}, {0x09, 0x00}};
  std::vector<uint64_t> jumped, unhurried;
  for (const Wait& wait : waits) {
    while ((pc::In(kInputStatus) & wait.mask) != wait.until) {
    }
    jumped.push_back(pc::Now());
  }
  pc::PowerOn(pc::Config{dir.string(), "", {}}, host);
  for (const Wait& wait : waits) {
    while ((pc::In(kInputStatus) & wait.mask) != wait.until) pc::Out(kUnmodelledPort, 0);
    unhurried.push_back(pc::Now());
  }
  ASSERT_EQ(jumped.size(), unhurried.size());
  for (size_t i = 0; i < jumped.size(); ++i) {
    EXPECT_LE(jumped[i], unhurried[i]) << "wait " << i;
    EXPECT_LT(unhurried[i] - jumped[i], 50u) << "wait " << i;
  }
}

// The game's way of showing a page: write the start address while the
// picture is being drawn, then wait for the retrace.
TEST_F(RetraceTest, StartAddressTakesEffectAtTheNextRetrace) {
  pc::BiosSetVideoMode(0x13);
  WaitRetraceStart();
  for (int i = 0; i < 100; ++i) pc::Idle();
  SetRegister(0x3D4, 0x0C, 0x86);
  SetRegister(0x3D4, 0x0D, 0x89);
  for (int i = 0; i < 100; ++i) pc::Idle();
  EXPECT_EQ(host.lastScreen.startAddress, 0u);
  WaitRetraceStart();
  EXPECT_EQ(host.lastScreen.startAddress, 0x8689u);
}

TEST_F(RetraceTest, StartAddressWrittenDuringTheRetraceWaitsForTheNextOne) {
  pc::BiosSetVideoMode(0x13);
  WaitRetraceStart();
  uint64_t frame = pc::FrameNumber();
  SetRegister(0x3D4, 0x0C, 0x01);
  SetRegister(0x3D4, 0x0D, 0x49);
  EXPECT_EQ(host.lastScreen.startAddress, 0u);
  WaitRetraceStart();
  EXPECT_EQ(pc::FrameNumber(), frame + 1);
  EXPECT_EQ(host.lastScreen.startAddress, 329u);
}

TEST_F(RetraceTest, LineOffsetIsTwiceTheOffsetRegister) {
  pc::BiosSetVideoMode(0x13);
  SetRegister(0x3D4, 0x13, 0x29);
  WaitRetraceStart();
  EXPECT_EQ(host.lastScreen.lineOffset, 82u);
  EXPECT_EQ(host.lastScreen.mode, 0x13);
}

struct VersionCase {
  const char* change;
  void (*act)();
  bool changes;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.change; }

class ScreenVersionTest : public PcTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ScreenVersionTest, VersionChangesExactlyWhenTheShownPictureMayHave) {
  pc::BiosSetVideoMode(0x13);
  WaitRetraceStart();
  WaitRetraceStart();
  uint64_t before = host.lastScreen.version;
  GetParam().act();
  WaitRetraceStart();
  EXPECT_EQ(host.lastScreen.version != before, GetParam().changes) << GetParam().change;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScreenVersionTest,
    ::testing::Values(
        VersionCase{"nothing", [] {}, false},
        VersionCase{"a register that is not shown", [] { SetRegister(0x3CE, 0x08, 0x0F); }, false},
        VersionCase{"a read of video memory", [] { pc::ReadVideo(5); }, false},
        VersionCase{"a write to video memory", [] { pc::WriteVideo(5, 1); }, true},
        VersionCase{"a DAC component",
                    [] {
                      pc::Out(0x3C8, 9);
                      pc::Out(0x3C9, 3);
                    },
                    true},
        VersionCase{"the start address", [] { SetRegister(0x3D4, 0x0D, 0x10); }, true},
        VersionCase{"the line offset", [] { SetRegister(0x3D4, 0x13, 0x29); }, true},
        VersionCase{"the mode", [] { pc::BiosSetVideoMode(0x03); }, true}));

TEST_F(RetraceTest, IdleAdvancesOneLineAndDoesNotSpin) {
  uint64_t start = pc::Now();
  for (uint32_t i = 0; i < pc::kLinesPerFrame; ++i) pc::Idle();
  EXPECT_EQ(pc::Now() - start, pc::kTicksPerFrame);
  EXPECT_EQ(pc::FrameNumber(), 1u);
}

}  // namespace
}  // namespace platform_test
