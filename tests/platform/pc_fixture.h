// A freshly powered PC for each test, and the small routines of the game's
// own kind that the tests drive it with.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/test_pc.h"

namespace platform_test {

constexpr uint16_t kInputStatus = 0x3DA;
constexpr uint8_t kRetraceBit = 0x08;
constexpr uint8_t kDisplayDisabledBit = 0x01;

// Polls the status port as the game's retrace wait does; counts the reads.
inline void WaitRetraceStart(int* reads = nullptr) {
  int count = 0;
  do ++count;
  while (pc::In(kInputStatus) & kRetraceBit);
  while (!(pc::In(kInputStatus) & kRetraceBit)) ++count;
  if (reads != nullptr) *reads += count + 1;
}

inline void SetRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
  pc::Out(indexPort, index);
  pc::Out(static_cast<uint16_t>(indexPort + 1), value);
}

inline uint8_t GetRegister(uint16_t indexPort, uint8_t index) {
  pc::Out(indexPort, index);
  return pc::In(static_cast<uint16_t>(indexPort + 1));
}

inline void SetMapMask(uint8_t mask) { SetRegister(0x3C4, 0x02, mask); }
inline void SetReadMap(uint8_t plane) { SetRegister(0x3CE, 0x04, plane); }
inline void SetBitMask(uint8_t mask) { SetRegister(0x3CE, 0x08, mask); }
inline void SetWriteMode(uint8_t mode) { SetRegister(0x3CE, 0x05, mode); }

inline uint8_t PlaneByte(int plane, uint16_t offset) {
  SetReadMap(static_cast<uint8_t>(plane));
  return pc::ReadVideo(offset);
}

// Writes one byte into each plane at offset.
inline void FillPlanes(uint16_t offset, const uint8_t (&bytes)[4]) {
  for (int plane = 0; plane < 4; ++plane) {
    SetMapMask(static_cast<uint8_t>(1u << plane));
    pc::WriteVideo(offset, bytes[plane]);
  }
  SetMapMask(0x0F);
}

class PcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir = testing_pc::ScratchDirectory(name);
    testing_pc::PowerOnTestPc(host, dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  testing_pc::TestHost host;
  std::filesystem::path dir;
};

}  // namespace platform_test
