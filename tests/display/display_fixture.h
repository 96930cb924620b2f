// A PC in the game's video mode for the display tests, with direct views of
// the four planes and helpers to fill video memory behind the game's back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "display/display_reset.h"
#include "display/video_mode.h"
#include "platform/pc.h"
#include "support/test_pc.h"

namespace display_test {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphics = 0x3CE;
constexpr uint16_t kCrtc = 0x3D4;
constexpr uint16_t kStatus = 0x3DA;

inline uint8_t ReadRegister(uint16_t indexPort, uint8_t index) {
  pc::Out(indexPort, index);
  return pc::In(static_cast<uint16_t>(indexPort + 1));
}

inline void WriteRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
  pc::Out(indexPort, index);
  pc::Out(static_cast<uint16_t>(indexPort + 1), value);
}

// Whether emulated time stands inside a vertical retrace (the first two lines
// of a frame). Read from the clock, not the status port: a second status read
// with the same answer would count as a polling loop and move time on.
inline bool InVerticalRetrace() {
  return pc::Now() % pc::kTicksPerFrame < 2 * uint64_t{pc::kTicksPerLine};
}

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDisplaySubsystem();
    testing_pc::PowerOnTestPc(host, testing_pc::ScratchDirectory("display"));
    EnterGameVideoMode();
  }

  // The planes as the adapter holds them (the PC hands them to the host).
  uint8_t At(int plane, uint16_t offset) const { return host.lastScreen.planes[plane][offset]; }
  const uint8_t* Plane(int plane) const { return host.lastScreen.planes[plane]; }

  // Writes value into the planes of mask at offset, through the CPU path.
  static void Poke(uint16_t offset, uint8_t mask, uint8_t value) {
    WriteRegister(kSequencer, 0x02, mask);
    pc::WriteVideo(offset, value);
    WriteRegister(kSequencer, 0x02, 0x0F);
  }

  // Every byte of video memory set to a value that names its plane and offset.
  static uint8_t Marker(int plane, uint32_t offset) {
    return static_cast<uint8_t>(offset * 7 + (offset >> 8) * 13 + plane * 64 + 1);
  }
  static void FillWithMarkers() {
    for (int plane = 0; plane < 4; ++plane) {
      WriteRegister(kSequencer, 0x02, static_cast<uint8_t>(1 << plane));
      for (uint32_t offset = 0; offset < 65536; ++offset) {
        pc::WriteVideo(static_cast<uint16_t>(offset), Marker(plane, offset));
      }
    }
    WriteRegister(kSequencer, 0x02, 0x0F);
  }

  testing_pc::TestHost host;
};

}  // namespace display_test
