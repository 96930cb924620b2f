// The real road, from the built DATA folder, scrolled from the start to the
// far end at the speeds of a ride, the way the ride's frame loop drives the
// renderer (without rider, objects or collisions). Every frame the picture on
// the screen must be the straight rendering of the road at viewY / 2, and it
// must be the previous frame's picture moved down by the lines scrolled, with
// nothing torn or left over. Pictures along the way go to pictures/ in the
// build tree, to be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/display_reset.h"
#include "display/page_set.h"
#include "display/palette.h"
#include "display/playfield_data.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"
#include "flow/game.h"
#include "flow/main_loop.h"
#include "host/image/png_writer.h"
#include "platform/pc.h"
#include "ride/motion.h"
#include "ride/ride_state.h"
#include "support/file_bytes.h"
#include "support/test_pc.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kFrameLimit = 30000;
constexpr int kPictureEvery = 1500;

std::vector<uint8_t> ReadDataFile(const std::string& name) {
  return testing_files::ReadFileBytes(std::string(ZEPO_BUILD_DIR) + "/DATA/" + name);
}

// The road drawn straight from the files: world pixel (x, w) is pixel
// (x mod 16, w mod 16) of the block the level names for it.
class StraightRoad {
 public:
  StraightRoad() : sheet_(ReadDataFile("BLOCKS.PIC")), level_(ReadDataFile("DIE_ZEPO.LEV")) {}
  bool Complete() const { return sheet_.size() == 64000 && level_.size() == 23537; }

  uint8_t Pixel(uint32_t x, uint32_t w) const {
    const uint8_t block = level_[17 + w / 16 * 20 + x / 16];
    return sheet_[(16 * (block / 20) + w % 16) * kWidth + 16 * (block % 20) + x % 16];
  }

 private:
  std::vector<uint8_t> sheet_;
  std::vector<uint8_t> level_;
};

// The colour numbers the adapter scans out for the screen.
std::vector<uint8_t> ShownColours(const pc::Screen& screen) {
  std::vector<uint8_t> colours(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint16_t offset =
          static_cast<uint16_t>(screen.startAddress + y * screen.lineOffset + x / 4);
      colours[y * kWidth + x] = screen.planes[x % 4][offset];
    }
  }
  return colours;
}

// The first pixel of the shown picture that is not the road's pixel at
// world line top + y (y * kWidth + x), or -1 when every one is.
int FirstWrongPixel(const std::vector<uint8_t>& shown, const StraightRoad& road, uint32_t top) {
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (shown[y * kWidth + x] != road.Pixel(x, top + y)) return y * kWidth + x;
    }
  }
  return -1;
}

void SavePicture(const std::vector<uint8_t>& rgb, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(ZEPO_BUILD_DIR) / "pictures";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(WritePng((dir / name).string(), rgb.data(), kWidth, kHeight)) << name;
}

TEST(RealRoadScroll, FromTheStartToTheFarEndAtRideSpeedsTheScreenShowsTheRoadWithoutTearing) {
  StraightRoad road;
  ASSERT_TRUE(road.Complete()) << "the built DATA folder lacks BLOCKS.PIC or DIE_ZEPO.LEV";
  ResetGame();
  testing_pc::TestHost host;
  testing_pc::PowerOnTestPc(host, testing_pc::ScratchDirectory("real-road"), ZEPO_BUILD_DIR);
  EnterGameVideoMode();
  LoadPlayfieldData();
  ResetRoadPosition();
  RenderFullView();
  SetRideStartValues();
  ShowFrontPage();
  FadeIn();

  std::vector<uint8_t> rgb(kWidth * kHeight * 3);
  std::vector<uint8_t> previous;
  uint16_t previousTop = 0;
  int frame = 0;
  int stillFrames = 0;
  for (; frame < kFrameLimit && stillFrames < 200; ++frame) {
    scrollDelta = UpdateProgressAndSpeed(viewY);
    ASSERT_GE(scrollDelta, -5);
    ASSERT_LE(scrollDelta, 0);
    ScrollStep();
    ShowFrontPage();
    stillFrames = scrollDelta == 0 && RideState.countdown == 0 ? stillFrames + 1 : 0;

    const uint16_t top = viewY / 2;
    const std::vector<uint8_t> shown = ShownColours(host.lastScreen);
    const int wrong = FirstWrongPixel(shown, road, top);
    ASSERT_EQ(wrong, -1) << "frame " << frame << " screen " << wrong % kWidth << ","
                         << wrong / kWidth << " shows " << int{shown[wrong]}
                         << ", the road there is "
                         << int{road.Pixel(wrong % kWidth, top + wrong / kWidth)} << " (viewY "
                         << viewY << ")";
    pc::RenderScreen(host.lastScreen, rgb.data());
    if (!previous.empty()) {
      // The road moved down by the lines scrolled: the old picture, shifted.
      const int moved = previousTop - top;
      ASSERT_GE(moved, 0);
      const size_t row = kWidth * 3;
      ASSERT_TRUE(
          std::equal(previous.begin(), previous.end() - moved * row, rgb.begin() + moved * row))
          << "frame " << frame << " is not frame " << frame - 1 << " moved by " << moved;
    }
    // Two frames in a row at every stop along the way.
    if (frame % kPictureEvery <= 1) SavePicture(rgb, "road_" + std::to_string(frame) + ".png");
    previous = rgb;
    previousTop = top;
  }
  SavePicture(rgb, "road_end.png");
  ::testing::Test::RecordProperty("frames", frame);
  // The ride came to rest behind the finish, still below map row 0.
  EXPECT_EQ(stillFrames, 200) << "still riding after " << frame << " frames";
  EXPECT_EQ(RideState.progress, 99);
  EXPECT_GE(viewY, 8);
}

}  // namespace
