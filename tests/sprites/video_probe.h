// Looking straight into the adapter's planes for the sprite tests, and a PC
// in the game's video mode with the first page layout.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "display/display_reset.h"
#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/video_memory.h"
#include "display/video_mode.h"
#include "platform/pc.h"
#include "sprites/sprites_reset.h"
#include "support/test_pc.h"

namespace probe {

constexpr uint16_t kSequencer = 0x3C4;
constexpr uint16_t kGraphics = 0x3CE;

inline uint8_t ReadRegister(uint16_t indexPort, uint8_t index) {
  pc::Out(indexPort, index);
  return pc::In(static_cast<uint16_t>(indexPort + 1));
}

inline uint8_t MapMask() { return ReadRegister(kSequencer, 2); }
inline uint8_t WriteMode() { return ReadRegister(kGraphics, 5) & 3; }

inline uint8_t ReadPlane(uint16_t offset, int plane) {
  pc::OutW(kGraphics, static_cast<uint16_t>(plane << 8 | 4));
  return pc::ReadVideo(offset);
}

// Write mode 0 and bit mask 0xFF are what every game routine leaves behind.
inline void WritePlane(uint16_t offset, int plane, uint8_t value) {
  pc::OutW(kSequencer, static_cast<uint16_t>((1 << plane) << 8 | 2));
  pc::WriteVideo(offset, value);
  pc::OutW(kSequencer, 0x0F02);
}

// Screen pixel (x, y) of the page with origin page, as every drawing places it.
struct Place {
  uint16_t offset;
  int plane;
};
inline Place ScreenPlace(uint16_t page, int x, int y) {
  return {static_cast<uint16_t>(page + (y + viewFine / 2) * kLineBytes + (x >> 2)), x & 3};
}
inline uint8_t ScreenPixel(uint16_t page, int x, int y) {
  const Place place = ScreenPlace(page, x, y);
  return ReadPlane(place.offset, place.plane);
}
inline void PutScreenPixel(uint16_t page, int x, int y, uint8_t colour) {
  const Place place = ScreenPlace(page, x, y);
  WritePlane(place.offset, place.plane, colour);
}

// All four planes, 65,536 bytes each.
struct Video {
  std::array<std::vector<uint8_t>, 4> planes;
  uint8_t at(uint16_t offset, int plane) const { return planes[plane][offset]; }
};

inline Video Snapshot() {
  Video video;
  for (int plane = 0; plane < 4; ++plane) {
    video.planes[plane].resize(65536);
    pc::OutW(kGraphics, static_cast<uint16_t>(plane << 8 | 4));
    for (uint32_t offset = 0; offset < 65536; ++offset) {
      video.planes[plane][offset] = pc::ReadVideo(static_cast<uint16_t>(offset));
    }
  }
  return video;
}

// Every plane byte, offset by offset, from a pattern that tells them apart.
inline void FillVideo(uint8_t (*colour)(uint16_t offset, int plane)) {
  for (int plane = 0; plane < 4; ++plane) {
    pc::OutW(kSequencer, static_cast<uint16_t>((1 << plane) << 8 | 2));
    for (uint32_t offset = 0; offset < 65536; ++offset) {
      pc::WriteVideo(static_cast<uint16_t>(offset), colour(static_cast<uint16_t>(offset), plane));
    }
  }
  pc::OutW(kSequencer, 0x0F02);
}

struct Change {
  uint16_t offset;
  int plane;
  uint8_t value;
};

inline std::vector<Change> Changes(const Video& before, const Video& after) {
  std::vector<Change> changes;
  for (int plane = 0; plane < 4; ++plane) {
    for (uint32_t offset = 0; offset < 65536; ++offset) {
      if (before.planes[plane][offset] != after.planes[plane][offset]) {
        changes.push_back({static_cast<uint16_t>(offset), plane, after.planes[plane][offset]});
      }
    }
  }
  return changes;
}

}  // namespace probe

// A powered PC in the game's video mode, pages as after start-up.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_pc::ScratchDirectory("sprites");
    testing_pc::PowerOnTestPc(host_, dir_, DataParent());
    ResetDisplaySubsystem();
    ResetSpritesSubsystem();
    EnterGameVideoMode();
    ResetPageLayout();
    viewFine = 0;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  virtual std::string DataParent() const { return ""; }

  testing_pc::TestHost host_;
  std::filesystem::path dir_;
};
