// The whole emulated PC taken and put back, so that one starting state can be
// run twice, once through the byte calls and once through the run that stands
// for them, and the two machines compared afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "platform/machine.h"

namespace platform_test {

using MachineSnapshot = pc::machine::Machine;

inline MachineSnapshot TakeSnapshot() { return pc::machine::PcState; }
inline void PutBack(const MachineSnapshot& snapshot) { pc::machine::PcState = snapshot; }

// Everything a run may touch: the adapter as a whole (planes, latches,
// registers, what they are decoded to), what the display shows, the clock and
// the spin watch, the CPU flag and the keyboard controller.
inline void ExpectSameMachine(const MachineSnapshot& expected, const MachineSnapshot& actual) {
  if (std::memcmp(&expected.vga, &actual.vga, sizeof expected.vga) != 0) {
    ADD_FAILURE() << "the adapter differs";
    for (int plane = 0; plane < 4; ++plane) {
      for (uint32_t offset = 0; offset < pc::machine::kPlaneSize; ++offset) {
        if (expected.vga.planes[plane][offset] != actual.vga.planes[plane][offset]) {
          ADD_FAILURE() << "first difference in plane " << plane << " at offset " << offset;
          return;
        }
      }
    }
  }
  EXPECT_EQ(std::memcmp(expected.vga.latches, actual.vga.latches, 4), 0) << "the latches differ";
  EXPECT_EQ(expected.display.dirty, actual.display.dirty);
  EXPECT_EQ(expected.display.startAddress, actual.display.startAddress);
  EXPECT_EQ(expected.display.version, actual.display.version);
  EXPECT_EQ(expected.clock.now, actual.clock.now);
  EXPECT_EQ(expected.clock.frame, actual.clock.frame);
  EXPECT_EQ(expected.clock.nextRetrace, actual.clock.nextRetrace);
  EXPECT_EQ(expected.spin.armed, actual.spin.armed);
  EXPECT_EQ(expected.spin.port, actual.spin.port);
  EXPECT_EQ(expected.spin.value, actual.spin.value);
  EXPECT_EQ(expected.cpu.interruptsEnabled, actual.cpu.interruptsEnabled);
  EXPECT_EQ(expected.keyboard.count, actual.keyboard.count);
  EXPECT_EQ(expected.keyboard.head, actual.keyboard.head);
  EXPECT_EQ(expected.keyboard.raised, actual.keyboard.raised);
  EXPECT_EQ(expected.keyboard.irqInService, actual.keyboard.irqInService);
}

// Random bytes in all four planes.
inline void FillPlanesAtRandom(std::mt19937& random) {
  for (auto& plane : pc::machine::PcState.vga.planes) {
    for (uint8_t& byte : plane) byte = static_cast<uint8_t>(random());
  }
}

}  // namespace platform_test
