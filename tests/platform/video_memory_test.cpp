/*
 * Checks how bytes travel between the processor and the four video planes under the sequencer and
 * graphics controller registers, and what a mode set leaves behind. Most tests fill an offset with
 * a different byte in each plane, change a register, read or write through pc::ReadVideo and
 * pc::WriteVideo, and compare all four planes. Registers and latches keep their state from call to
 * call, so the order matters: a read has to load the latches before a write can use them.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "pc_fixture.h"

namespace platform_test {
namespace {

class VideoMemoryTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    // This mode set also clears the planes and resets the map mask, bit mask and write mode, so
    // each test starts from zeros and plain writes.
    pc::BiosSetVideoMode(0x13);
  }
  // Takes one expected byte for each plane, in plane order; a shorter braced list would be filled
  // up with zeros.
  void ExpectPlanes(uint16_t offset, const uint8_t (&expected)[4]) {
    for (int plane = 0; plane < 4; ++plane) {
      EXPECT_EQ(PlaneByte(plane, offset), expected[plane]) << "plane " << plane << " at " << offset;
    }
  }
};

// Bit n of the mask opens plane n: 0x06 lets a write into planes 1 and 2, and 0x00 into none.
struct MapMaskCase {
  uint8_t mapMask;
  uint8_t expected[4];
};

// The int makes the stream print a number; a uint8_t would come out as a character.
void PrintTo(const MapMaskCase& c, std::ostream* os) { *os << "map mask " << int{c.mapMask}; }

class MapMaskTest : public VideoMemoryTest, public ::testing::WithParamInterface<MapMaskCase> {};

TEST_P(MapMaskTest, WriteReachesOnlyTheMaskedPlanes) {
  // Four different bytes, none equal to the one written, show for each plane whether it was
  // touched.
  FillPlanes(100, {0x11, 0x22, 0x33, 0x44});
  SetMapMask(GetParam().mapMask);
  pc::WriteVideo(100, 0xAB);
  ExpectPlanes(100, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Masks, MapMaskTest,
                         ::testing::Values(MapMaskCase{0x00, {0x11, 0x22, 0x33, 0x44}},
                                           MapMaskCase{0x01, {0xAB, 0x22, 0x33, 0x44}},
                                           MapMaskCase{0x06, {0x11, 0xAB, 0xAB, 0x44}},
                                           MapMaskCase{0x08, {0x11, 0x22, 0x33, 0xAB}},
                                           MapMaskCase{0x0F, {0xAB, 0xAB, 0xAB, 0xAB}},
                                           // only the low four bits name planes
                                           MapMaskCase{0xF4, {0x11, 0x22, 0xAB, 0x44}}));

TEST_F(VideoMemoryTest, ReadReturnsThePlaneOfReadMapSelect) {
  FillPlanes(7, {1, 2, 3, 4});
  for (uint8_t select : std::initializer_list<uint8_t>{0, 1, 2, 3, 6}) {
    SetReadMap(select);
    // Plane p holds p + 1 and only the low two bits select, so 6 reads plane 2 and gives 3.
    EXPECT_EQ(pc::ReadVideo(7), 1 + (select & 3)) << "read map " << int{select};
  }
}

struct BitMaskCase {
  const char* what;
  uint8_t bitMask;
  uint8_t value;
  uint8_t expected[4];
};

void PrintTo(const BitMaskCase& c, std::ostream* os) { *os << c.what; }

class BitMaskTest : public VideoMemoryTest, public ::testing::WithParamInterface<BitMaskCase> {};

// Read a byte (loading the latches), write another: the bit mask picks each
// bit from the written value (1) or from the latches (0).
TEST_P(BitMaskTest, WriteTakesMaskedBitsFromTheValueAndTheRestFromTheLatches) {
  const BitMaskCase& c = GetParam();
  FillPlanes(40, {0xF0, 0x0F, 0xAA, 0x55});
  // This background appears in no expected result: bits outside the mask must come from the
  // latches, not from what the target held.
  FillPlanes(900, {0xEE, 0xEE, 0xEE, 0xEE});
  // The returned byte is not needed; the read is there to load the latches from all four planes at
  // once.
  pc::ReadVideo(40);
  SetBitMask(c.bitMask);
  pc::WriteVideo(900, c.value);
  SetBitMask(0xFF);
  ExpectPlanes(900, c.expected);
}

// Each result is (value & mask) | (latch & ~mask). For the middle bits, plane 0 gives 0x3C | (0xF0
// & 0xC3) = 0xFC. With mask 0x00 the value has no effect and the write copies four planes at once.
INSTANTIATE_TEST_SUITE_P(
    Masks, BitMaskTest,
    ::testing::Values(BitMaskCase{"the game's page copy", 0x00, 0x99, {0xF0, 0x0F, 0xAA, 0x55}},
                      BitMaskCase{"a plain write", 0xFF, 0x99, {0x99, 0x99, 0x99, 0x99}},
                      BitMaskCase{"the middle bits", 0x3C, 0xFF, {0xFC, 0x3F, 0xBE, 0x7D}},
                      BitMaskCase{"one pixel column", 0x80, 0x00, {0x70, 0x0F, 0x2A, 0x55}}));

TEST_F(VideoMemoryTest, WriteModeOneStoresTheLatchesIntoTheMaskedPlanes) {
  FillPlanes(3, {0xA1, 0xB2, 0xC3, 0xD4});
  FillPlanes(60000, {9, 9, 9, 9});
  pc::ReadVideo(3);
  SetWriteMode(1);
  SetBitMask(0x0F);  // ignored in write mode 1
  // 0x0B opens planes 0, 1 and 3, so plane 2 keeps its 9: the map mask still counts in write mode
  // 1.
  SetMapMask(0x0B);
  // The value is ignored; the bytes stored are the latches loaded from offset 3.
  pc::WriteVideo(60000, 0x00);
  SetWriteMode(0);
  SetBitMask(0xFF);
  ExpectPlanes(60000, {0xA1, 0xB2, 9, 0xD4});
}

TEST_F(VideoMemoryTest, LatchesHoldUntilTheNextRead) {
  FillPlanes(1, {1, 2, 3, 4});
  FillPlanes(2, {5, 6, 7, 8});
  pc::ReadVideo(1);
  SetWriteMode(1);
  pc::WriteVideo(10, 0);
  pc::WriteVideo(11, 0);  // a write does not load the latches
  // Replaces all four latches, so the next write stores 5 to 8 while offsets 10 and 11 keep the
  // earlier bytes.
  pc::ReadVideo(2);
  pc::WriteVideo(12, 0);
  SetWriteMode(0);
  ExpectPlanes(10, {1, 2, 3, 4});
  ExpectPlanes(11, {1, 2, 3, 4});
  ExpectPlanes(12, {5, 6, 7, 8});
}

TEST_F(VideoMemoryTest, TheTopOffsetIsThePlanesLastByte) {
  FillPlanes(0xFFFF, {0x31, 0x32, 0x33, 0x34});
  ExpectPlanes(0xFFFF, {0x31, 0x32, 0x33, 0x34});
  // Offset 0 must stay clear, which shows that the write at the top did not spill over to the
  // start.
  ExpectPlanes(0x0000, {0, 0, 0, 0});
}

TEST_F(VideoMemoryTest, SettingMode13ClearsThePlanesUnlessAskedToKeepThem) {
  FillPlanes(1234, {1, 2, 3, 4});
  // 0x93 is mode 0x13 with bit 7 set, which keeps the memory; the mode read back still carries
  // that bit.
  pc::BiosSetVideoMode(0x93);
  ExpectPlanes(1234, {1, 2, 3, 4});
  EXPECT_EQ(pc::BiosGetVideoMode(), 0x93);
  pc::BiosSetVideoMode(0x13);
  ExpectPlanes(1234, {0, 0, 0, 0});
  EXPECT_EQ(pc::BiosGetVideoMode(), 0x13);
}

struct ModeRegisterCase {
  uint16_t indexPort;
  uint8_t index;
  uint8_t mode13Value;
};

void PrintTo(const ModeRegisterCase& c, std::ostream* os) {
  *os << "port " << c.indexPort << " register " << int{c.index};
}

class Mode13RegisterTest : public VideoMemoryTest,
                           public ::testing::WithParamInterface<ModeRegisterCase> {};

TEST_P(Mode13RegisterTest, ModeSetLeavesTheRegisterAsMode13HasIt) {
  const ModeRegisterCase& c = GetParam();
  // 0x5A is none of the expected values, so a register that the mode set passes over fails the
  // test.
  SetRegister(c.indexPort, c.index, 0x5A);
  pc::BiosSetVideoMode(0x13);
  EXPECT_EQ(GetRegister(c.indexPort, c.index), c.mode13Value);
}

INSTANTIATE_TEST_SUITE_P(Registers, Mode13RegisterTest,
                         ::testing::Values(ModeRegisterCase{0x3C4, 0x02, 0x0F},    // map mask
                                           ModeRegisterCase{0x3C4, 0x04, 0x0E},    // chain 4 on
                                           ModeRegisterCase{0x3CE, 0x05, 0x40},    // write mode 0
                                           ModeRegisterCase{0x3CE, 0x08, 0xFF},    // bit mask
                                           ModeRegisterCase{0x3D4, 0x13, 0x28},    // offset
                                           ModeRegisterCase{0x3D4, 0x14, 0x40},    // underline
                                           ModeRegisterCase{0x3D4, 0x17, 0xA3}));  // mode control

// An index port returns the index last written to it; the two ports at the end answer 0xFF.
TEST_F(VideoMemoryTest, IndexPortsReadBackAndUnmodelledPortsReadFF) {
  pc::Out(0x3D4, 0x13);
  EXPECT_EQ(pc::In(0x3D4), 0x13);
  pc::Out(0x3C4, 0x04);
  EXPECT_EQ(pc::In(0x3C4), 0x04);
  pc::Out(0x3CE, 0x08);
  EXPECT_EQ(pc::In(0x3CE), 0x08);
  EXPECT_EQ(pc::In(0x3C0), 0xFF);
  EXPECT_EQ(pc::In(0x378), 0xFF);
}

TEST_F(VideoMemoryTest, OutWordWritesIndexThenData) {
  // The low byte goes to the port itself and the high byte to the next one: index 0x13, then data
  // 0x29.
  pc::OutW(0x3D4, 0x2913);
  EXPECT_EQ(pc::In(0x3D4), 0x13);
  EXPECT_EQ(pc::In(0x3D5), 0x29);
  FillPlanes(5, {0, 0, 0, 0});
  // Index 2 with data 5 opens planes 0 and 2, so the pair is seen to work on the map mask too.
  pc::OutW(0x3C4, 0x0502);
  pc::WriteVideo(5, 0x77);
  SetMapMask(0x0F);
  ExpectPlanes(5, {0x77, 0, 0x77, 0});
}

}  // namespace
}  // namespace platform_test
