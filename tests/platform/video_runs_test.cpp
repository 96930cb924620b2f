// The runs of video memory against the loops of byte calls they stand for:
// from the same random machine (planes, latches, map mask, write mode, bit
// mask, read map), the two must leave the same machine, whatever the offsets,
// across the top of video memory, overlapping or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "machine_snapshot.h"
#include "pc_fixture.h"

namespace platform_test {
namespace {

using VideoRunsTest = PcTest;

constexpr uint32_t kOffsets = 65536;

// Register states the game uses and any others: every map mask, every write
// mode, bit masks of none, all and random bits.
void ChooseRegistersAtRandom(std::mt19937& random) {
  SetMapMask(static_cast<uint8_t>(random() & 0x0F));
  SetWriteMode(static_cast<uint8_t>(random()));
  const uint8_t bitMasks[] = {0x00, 0xFF, static_cast<uint8_t>(random())};
  SetBitMask(bitMasks[random() % 3]);
  SetReadMap(static_cast<uint8_t>(random()));
  pc::ReadVideo(static_cast<uint16_t>(random()));  // latches from anywhere
}

// An offset anywhere, or one just below the top of video memory, or one near
// the given offset (to overlap it).
uint16_t ChooseOffset(std::mt19937& random, uint16_t near) {
  switch (random() % 3) {
    case 0:
      return static_cast<uint16_t>(random());
    case 1:
      return static_cast<uint16_t>(kOffsets - 1 - random() % 40);
    default:
      return static_cast<uint16_t>(near + static_cast<int>(random() % 41) - 20);
  }
}

uint16_t ChooseCount(std::mt19937& random) {
  const uint16_t counts[] = {0, 1, 4, 16, 81, 17056};
  return random() % 2 ? counts[random() % 6] : static_cast<uint16_t>(random() % 400);
}

void CopyByBytes(uint16_t from, uint16_t count, const std::vector<uint16_t>& to) {
  for (uint16_t n = 0; n < count; ++n) {
    pc::ReadVideo(static_cast<uint16_t>(from + n));
    for (uint16_t destination : to) pc::WriteVideo(static_cast<uint16_t>(destination + n), 0);
  }
}

void CopyAsRun(uint16_t from, uint16_t count, const std::vector<uint16_t>& to) {
  switch (to.size()) {
    case 0:
      pc::CopyVideoThroughLatches(from, count, {});
      break;
    case 1:
      pc::CopyVideoThroughLatches(from, count, {to[0]});
      break;
    case 2:
      pc::CopyVideoThroughLatches(from, count, {to[0], to[1]});
      break;
    default:
      pc::CopyVideoThroughLatches(from, count, {to[0], to[1], to[2]});
      break;
  }
}

TEST_F(VideoRunsTest, LatchedCopyLeavesTheMachineAsItsByteLoopDoes) {
  std::mt19937 random(18);
  for (int trial = 0; trial < 300; ++trial) {
    FillPlanesAtRandom(random);
    ChooseRegistersAtRandom(random);
    const uint16_t from = ChooseOffset(random, static_cast<uint16_t>(random()));
    const uint16_t count = ChooseCount(random);
    std::vector<uint16_t> to(random() % 4);
    for (uint16_t& destination : to)
      destination = random() % 8 == 0 ? from : ChooseOffset(random, from);
    SCOPED_TRACE(::testing::Message() << "trial " << trial << ": from " << from << ", " << count
                                      << " bytes to " << to.size() << " destinations");
    const MachineSnapshot start = TakeSnapshot();
    CopyByBytes(from, count, to);
    const MachineSnapshot byBytes = TakeSnapshot();
    PutBack(start);
    CopyAsRun(from, count, to);
    ExpectSameMachine(byBytes, TakeSnapshot());
    if (HasFailure()) return;
  }
}

TEST_F(VideoRunsTest, ImageBytesLeaveTheMachineAsTheirByteLoopDoes) {
  std::mt19937 random(1996);
  for (int trial = 0; trial < 300; ++trial) {
    FillPlanesAtRandom(random);
    ChooseRegistersAtRandom(random);
    const uint16_t count = ChooseCount(random) % 600;
    std::vector<uint16_t> offsets(count);
    std::vector<uint8_t> values(count);
    const uint16_t base = ChooseOffset(random, 0);
    for (uint16_t n = 0; n < count; ++n) {
      // Runs on from the base, jumps, repeats and past the top of memory.
      offsets[n] = random() % 4 ? n : ChooseOffset(random, 0);
      values[n] = static_cast<uint8_t>(random());
    }
    SCOPED_TRACE(::testing::Message()
                 << "trial " << trial << ": " << count << " bytes from " << base);
    const MachineSnapshot before = TakeSnapshot();
    for (uint16_t n = 0; n < count; ++n)
      pc::WriteVideo(static_cast<uint16_t>(base + offsets[n]), values[n]);
    const MachineSnapshot byBytes = TakeSnapshot();
    PutBack(before);
    pc::WriteVideoBytes(base, offsets.data(), values.data(), count);
    ExpectSameMachine(byBytes, TakeSnapshot());
    if (HasFailure()) return;
  }
}

// A copy whose destination starts inside its source, one byte on: the byte
// loop carries the first byte along, as rep movsb through the latches does.
TEST_F(VideoRunsTest, OverlappingCopyCarriesTheFirstByteAlong) {
  FillPlanes(100, {1, 2, 3, 4});
  FillPlanes(101, {9, 9, 9, 9});
  FillPlanes(102, {9, 9, 9, 9});
  SetBitMask(0x00);
  pc::CopyVideoThroughLatches(100, 2, {101});
  SetBitMask(0xFF);
  for (int plane = 0; plane < 4; ++plane) EXPECT_EQ(PlaneByte(plane, 102), plane + 1) << plane;
}

// A run of no bytes is no access: it neither fails on a machine switched off
// nor marks the picture changed; any other run fails there as its first byte
// call would.
TEST_F(VideoRunsTest, OnlyARunOfNoBytesPassesAMachineSwitchedOff) {
  const uint16_t offsets[1] = {5};
  const uint8_t values[1] = {7};
  pc::SwitchOff();
  EXPECT_NO_THROW(pc::CopyVideoThroughLatches(0, 0, {1}));
  EXPECT_NO_THROW(pc::WriteVideoBytes(0, offsets, values, 0));
  EXPECT_THROW(pc::CopyVideoThroughLatches(0, 1, {1}), pc::PowerOff);
  EXPECT_THROW(pc::CopyVideoThroughLatches(0, 1, {}), pc::PowerOff);
  EXPECT_THROW(pc::WriteVideoBytes(0, offsets, values, 1), pc::PowerOff);
}

}  // namespace
}  // namespace platform_test
