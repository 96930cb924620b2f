/*
 * Draws known pictures through the emulated video ports and planes and checks the bytes that
 * pc::RenderScreen and pc::RenderScreenColours make of them. The fixture sets mode 13h with a
 * widened line and 256 distinct DAC colours; a test then fills the planes, shows a start address
 * and renders. Rendering works from host.lastScreen, which takes up a new start address or line
 * offset only at a retrace, so ShowFrom has to come before Render.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc_fixture.h"

namespace platform_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// 82 bytes a plane put rows 328 pixels apart, 8 more than are shown, so a renderer that assumed 80
// bytes a row would fail.
constexpr uint16_t kLineOffset = 82;

// A picture whose every pixel tells where it is: colour (x * 7 + y * 3) mod
// 256, and colour i shown as (i / 4, 63 - i / 4, i mod 64).
uint8_t PatternColour(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 3); }

class ScreenRenderTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    pc::BiosSetVideoMode(0x13);
    // The register holds half the line offset: 41 here for 82 bytes.
    SetRegister(0x3D4, 0x13, kLineOffset / 2);
    // One index write is enough, because the DAC moves to the next colour after every third
    // component.
    pc::Out(0x3C8, 0);
    for (int i = 0; i < 256; ++i) {
      // i / 4 and i mod 64 together fix i, so no two colours look alike: 1 is (0, 63, 1) and 65 is
      // (16, 47, 1).
      pc::Out(0x3C9, static_cast<uint8_t>(i / 4));
      pc::Out(0x3C9, static_cast<uint8_t>(63 - i / 4));
      pc::Out(0x3C9, static_cast<uint8_t>(i % 64));
    }
  }
  // Pixel x lies in plane x mod 4 at byte x / 4 of its row, so each pass fills one plane. From
  // start 329, pixel (5, 1) goes to plane 1 at 329 + 82 + 1 = 412 with colour 38.
  void DrawPattern(uint16_t start) {
    for (int plane = 0; plane < 4; ++plane) {
      SetMapMask(static_cast<uint8_t>(1u << plane));
      for (int y = 0; y < kHeight; ++y) {
        for (int x = plane; x < kWidth; x += 4) {
          // The cast wraps the offset at 65536. From 0xFF00, row 3 begins at 65526, so its pixel
          // 40 lands at offset 0.
          pc::WriteVideo(static_cast<uint16_t>(start + y * kLineOffset + x / 4),
                         PatternColour(x, y));
        }
      }
    }
    // Later writes count on reaching all four planes again.
    SetMapMask(0x0F);
  }
  void ShowFrom(uint16_t start) {
    SetRegister(0x3D4, 0x0C, static_cast<uint8_t>(start >> 8));
    SetRegister(0x3D4, 0x0D, static_cast<uint8_t>(start));
    WaitRetraceStart();
  }
  std::vector<uint8_t> Render() {
    // Expand never yields 0xCD, so a pixel the renderer leaves out counts as a mismatch.
    std::vector<uint8_t> rgb(kWidth * kHeight * 3, 0xCD);
    pc::RenderScreen(host.lastScreen, rgb.data());
    return rgb;
  }
  // Repeating the top two bits at the bottom makes 63 reach 255 and keeps 0 at 0; 16 becomes 64 |
  // 1 = 65.
  static uint8_t Expand(int sixBits) { return static_cast<uint8_t>(sixBits << 2 | sixBits >> 4); }
  // Counts the pixels that differ from the pattern.
  static int PatternMismatches(const std::vector<uint8_t>& rgb) {
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        int i = PatternColour(x, y);
        const uint8_t* pixel = &rgb[(y * kWidth + x) * 3];
        if (pixel[0] != Expand(i / 4) || pixel[1] != Expand(63 - i / 4) ||
            pixel[2] != Expand(i % 64)) {
          ++wrong;
        }
      }
    }
    return wrong;
  }
};

TEST_F(ScreenRenderTest, EveryPixelComesFromItsPlaneAndTheDac) {
  DrawPattern(329);
  ShowFrom(329);
  EXPECT_EQ(PatternMismatches(Render()), 0);
}

// A picture that starts near the top of video memory continues at offset 0.
TEST_F(ScreenRenderTest, RowsWrapAtTheTopOfVideoMemory) {
  DrawPattern(0xFF00);
  ShowFrom(0xFF00);
  EXPECT_EQ(PatternMismatches(Render()), 0);
}

// The DAC colour of every pixel, as a host compares frames: the same
// picture, wrapping rows included.
TEST_F(ScreenRenderTest, TheColoursAreThoseOfThePicture) {
  // The first start does not wrap, the second wraps in row 3, and the third wraps inside row 0, at
  // pixel 44.
  for (const uint16_t start : {uint16_t{329}, uint16_t{0xFF00}, uint16_t{0xFFF5}}) {
    DrawPattern(start);
    ShowFrom(start);
    std::vector<uint8_t> colours(kWidth * kHeight, 0xCD);
    ASSERT_TRUE(pc::RenderScreenColours(host.lastScreen, colours.data()));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) wrong += colours[y * kWidth + x] != PatternColour(x, y);
    }
    EXPECT_EQ(wrong, 0) << "from " << start;
  }
}

TEST_F(ScreenRenderTest, SixBitComponentsSpreadOverEightBits) {
  const int components[] = {0, 1, 15, 16, 32, 62, 63};
  const uint8_t expected[] = {0, 4, 60, 65, 130, 251, 255};
  pc::Out(0x3C8, 0);
  for (int c : components) {
    for (int k = 0; k < 3; ++k) pc::Out(0x3C9, static_cast<uint8_t>(c));
  }
  // One byte in each plane makes four neighbouring pixels, so two offsets show colours 0 to 6; the
  // eighth pixel only repeats colour 6.
  FillPlanes(0, {0, 1, 2, 3});
  FillPlanes(1, {4, 5, 6, 6});
  ShowFrom(0);
  std::vector<uint8_t> rgb = Render();
  for (int x = 0; x < 7; ++x) {
    EXPECT_EQ(rgb[x * 3], expected[x]) << "component " << components[x];
    EXPECT_EQ(rgb[x * 3 + 2], expected[x]) << "component " << components[x];
  }
}

// Back in the text mode the graphics are gone: blank cells, black but for
// the cursor in the top-left cell.
TEST_F(ScreenRenderTest, TheTextModeShowsBlankCellsWhereTheGraphicsWere) {
  DrawPattern(0);
  pc::BiosSetVideoMode(0x03);
  ShowFrom(0);
  const pc::Screen& screen = host.lastScreen;
  // The buffer below is sized for 720 x 400, so a different size must stop the test before
  // rendering.
  ASSERT_EQ(screen.width, 720);
  ASSERT_EQ(screen.height, 400);
  std::vector<uint8_t> rgb(720 * 400 * 3, 0xCD);
  pc::RenderScreen(screen, rgb.data());
  int lit = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 720; ++x) {
      bool inCursorCell = x < 9 && y < 16;
      const uint8_t* pixel = &rgb[(y * 720 + x) * 3];
      if (!inCursorCell) lit += pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
    }
  }
  EXPECT_EQ(lit, 0);
}

TEST_F(ScreenRenderTest, AScreenWithoutMemoryShowsBlack) {
  pc::Screen empty{};
  empty.mode = 0x13;
  empty.width = kWidth;
  empty.height = kHeight;
  std::vector<uint8_t> rgb(kWidth * kHeight * 3, 0xCD);
  pc::RenderScreen(empty, rgb.data());
  EXPECT_EQ(rgb, std::vector<uint8_t>(kWidth * kHeight * 3, 0));
  std::vector<uint8_t> colours(kWidth * kHeight, 0xCD);
  // Without memory this call returns false and leaves the buffer as it was, while RenderScreen
  // paints black; a caller must look at the result before using the colours.
  EXPECT_FALSE(pc::RenderScreenColours(empty, colours.data()));
  EXPECT_EQ(colours, std::vector<uint8_t>(kWidth * kHeight, 0xCD));
}

}  // namespace
}  // namespace platform_test
