// A powered-on PC with the game started up as far as the screens need it:
// video mode, keyboard handler, data files, font, and the road's start
// position behind the windows. Also reads pixels back out of video memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/video_memory.h"
#include "display/video_mode.h"
#include "flow/game.h"
#include "flow/main_loop.h"
#include "flow/start_up.h"
#include "host/image/png_writer.h"
#include "platform/pc.h"
#include "support/test_pc.h"

namespace screens_test {

// The colour of screen pixel (x, y) of the page with origin page.
inline uint8_t PagePixel(uint16_t page, int x, int y) {
  constexpr uint16_t kGraphicsIndex = 0x3CE;
  constexpr uint8_t kReadMapSelect = 4;
  pc::OutW(kGraphicsIndex, static_cast<uint16_t>((x & 3) << 8 | kReadMapSelect));
  return pc::ReadVideo(static_cast<uint16_t>(page + (y + viewFine / 2) * kLineBytes + (x >> 2)));
}

// The picture on the screen as colour numbers, 320 x 200, line by line.
using Picture = std::vector<uint8_t>;

inline Picture ShownPicture(const pc::Screen& screen) {
  Picture picture(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint16_t offset =
          static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset + (x >> 2));
      picture[y * kScreenWidth + x] = screen.planes[x & 3][offset];
    }
  }
  return picture;
}

// Keeps the screen as a PNG in the build tree's pictures/ folder, for looking at.
inline void SavePicture(const pc::Screen& screen, const std::string& name) {
  std::vector<uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
  pc::RenderScreen(screen, rgb.data());
  const std::filesystem::path folder = std::filesystem::path(ZEPO_BUILD_DIR) / "pictures";
  std::filesystem::create_directories(folder);
  WritePng((folder / name).string(), rgb.data(), kScreenWidth, kScreenHeight);
}

// Where two pictures differ: the count and the first pixel.
inline ::testing::AssertionResult SamePicture(const Picture& expected, const Picture& shown) {
  int differences = 0;
  int first = -1;
  for (size_t i = 0; i < expected.size() && i < shown.size(); ++i) {
    if (expected[i] != shown[i]) {
      if (first < 0) first = static_cast<int>(i);
      ++differences;
    }
  }
  if (differences == 0 && expected.size() == shown.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differences << " pixels differ, the first at (" << first % kScreenWidth << ","
         << first / kScreenWidth << ")";
}

// Sends one raw scan code byte and lets the keyboard interrupt take it.
inline void SendScanCode(uint8_t code) {
  pc::KeyboardSendScanCode(code);
  pc::Idle();
}

class ScreensPc : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = testing_pc::ScratchDirectory(std::string("screens-") + info->name());
    testing_pc::PowerOnTestPc(host, dir, testing_pc::BuiltDataParent());
    ResetGame();
    StartUp();
    LoadGameData();
    ResetRoadPosition();
  }
  void TearDown() override { pc::SwitchOff(); }

  // Runs action at every retrace from now on.
  void EveryRetrace(std::function<void()> action) {
    host.onRetrace = [action](uint64_t, const pc::Screen&) { action(); };
  }

  // Shows what the back page holds and returns the picture once it is on the screen.
  Picture FlipAndCapture() {
    FlipPages();
    WaitRetraceStart();
    return ShownPicture(host.lastScreen);
  }

  testing_pc::TestHost host;
  std::filesystem::path dir;
};

}  // namespace screens_test
