/*
 * Writes VGA palette entries through the index port 0x3C8 and the data port 0x3C9, then looks at
 * the colours in the screen the host receives. Each table case starts from a palette filled with
 * 1, so a component that should have been left alone shows up when it changes. A separate test
 * reads the index port back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <vector>

#include "pc_fixture.h"

namespace platform_test {
namespace {

using Colour = std::array<uint8_t, 3>;

struct DacCase {
  const char* what;
  // Index 0 cannot be given here, since 0 counts as a data write.
  std::vector<int> writes;  // a negative entry -i writes the index i to 0x3C8
  std::vector<std::pair<int, Colour>> expected;
};

void PrintTo(const DacCase& c, std::ostream* os) { *os << c.what; }

class DacTest : public PcTest, public ::testing::WithParamInterface<DacCase> {};

Colour DacColour(const pc::Screen& screen, int colour) {
  return {screen.dac[colour * 3], screen.dac[colour * 3 + 1], screen.dac[colour * 3 + 2]};
}

TEST_P(DacTest, DataWritesFillComponentsAndMoveOnByThemselves) {
  pc::BiosSetVideoMode(0x13);
  pc::Out(0x3C8, 0);
  // 256 colours of three components make 768 writes.
  for (int i = 0; i < 768; ++i) pc::Out(0x3C9, 1);
  for (int write : GetParam().writes) {
    if (write < 0) {
      pc::Out(0x3C8, static_cast<uint8_t>(-write));
    } else {
      pc::Out(0x3C9, static_cast<uint8_t>(write));
    }
  }
  // The colours are read from the host's last screen, so a retrace must pass first.
  WaitRetraceStart();
  for (const auto& [colour, components] : GetParam().expected) {
    EXPECT_EQ(DacColour(host.lastScreen, colour), components)
        << GetParam().what << ", colour " << colour;
  }
}

// The seventh value, 30, changes only the red of colour 7. Six bits turn 0xFF into 63 and 0x40
// into 0.
INSTANTIATE_TEST_SUITE_P(
    Writes, DacTest,
    ::testing::Values(DacCase{"seven components from colour 5",
                              {-5, 10, 11, 12, 20, 21, 22, 30},
                              {{4, {1, 1, 1}},
                               {5, {10, 11, 12}},
                               {6, {20, 21, 22}},
                               {7, {30, 1, 1}},
                               {8, {1, 1, 1}}}},
                      DacCase{"a new index starts again at red",
                              {-9, 40, 41, -9, 50, 51, 52},
                              {{9, {50, 51, 52}}, {10, {1, 1, 1}}}},
                      DacCase{"colour 255 is followed by colour 0",
                              {-255, 7, 8, 9, 17, 18, 19},
                              {{255, {7, 8, 9}}, {0, {17, 18, 19}}, {1, {1, 1, 1}}}},
                      DacCase{
                          "only six bits are kept", {-3, 0xFF, 0x40, 0x3F}, {{3, {63, 0, 63}}}}));

// The index moves only with the third component.
TEST_F(PcTest, WriteIndexReadsBackAfterEachWholeColour) {
  pc::Out(0x3C8, 200);
  pc::Out(0x3C9, 1);
  pc::Out(0x3C9, 2);
  EXPECT_EQ(pc::In(0x3C8), 200);
  pc::Out(0x3C9, 3);
  EXPECT_EQ(pc::In(0x3C8), 201);
}

}  // namespace
}  // namespace platform_test
