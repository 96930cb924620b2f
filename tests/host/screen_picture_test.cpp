// The PC's picture as the window takes it: converted into the window's
// layout, and found unchanged whether or not the PC says it was touched.
#include "host/core/screen_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Bytes per line in each plane: four planes share the 320 pixels.
constexpr uint16_t kLineOffset = 80;

// A screen of the PC's own form over planes and a DAC the test owns.
struct FakeScreen {
  // Fills the palette with 6-bit components so that all 256 colours differ: colours 64 apart share
  // red and green, but their blue differs by 16. Colour 200, for example, is red 8, green 55, blue
  // 50.
  FakeScreen() {
    for (auto& plane : planes) plane.assign(65536, 0);
    for (int i = 0; i < 256; ++i) {
      dac[i * 3] = static_cast<uint8_t>(i % 64);
      dac[i * 3 + 1] = static_cast<uint8_t>(63 - i % 64);
      dac[i * 3 + 2] = static_cast<uint8_t>(i / 4);
    }
  }
  // Hands out pointers into the vectors and the palette, not copies, so the fake has to outlive
  // the screen it returned. The version is the one at the time of the call.
  pc::Screen Screen() const {
    pc::Screen screen{};
    screen.lineOffset = kLineOffset;
    screen.mode = 0x13;
    for (int i = 0; i < 4; ++i) screen.planes[i] = planes[i].data();
    screen.dac = dac.data();
    screen.version = version;
    screen.width = kWidth;
    screen.height = kHeight;
    return screen;
  }
  // Neighbouring pixels lie in neighbouring planes: (10, 10) is plane 2, byte 10 * 80 + 2 = 802.
  // The version stays as it is, so a test that wants the write noticed has to raise it.
  void Put(int x, int y, uint8_t colour) { planes[x % 4][y * kLineOffset + x / 4] = colour; }

  std::array<std::vector<uint8_t>, 4> planes;
  std::array<uint8_t, 768> dac{};
  uint64_t version = 1;
};

// Widens a 6-bit colour component to 8 bits by repeating its top two bits at the bottom, so that 0
// stays 0, 63 becomes 255 and 56 becomes 227.
uint32_t Expand(int sixBits) { return static_cast<uint32_t>(sixBits << 2 | sixBits >> 4); }

TEST(ScreenPicture, ConvertsEveryPixelIntoTheWindowsLayout) {
  FakeScreen fake;
  for (int y = 0; y < kHeight; ++y) {
    // The colour wraps at 256, so a line runs through the whole palette, and each line starts 3
    // further on, so mixed-up lines show.
    for (int x = 0; x < kWidth; ++x) fake.Put(x, y, static_cast<uint8_t>(x + y * 3));
  }
  for (const PixelLayout layout :
       {PixelLayout{16, 8, 0}, PixelLayout{0, 8, 16}, PixelLayout{24, 16, 8}}) {
    ScreenPicture picture;
    ASSERT_TRUE(picture.Take(fake.Screen(), layout));
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const int i = static_cast<uint8_t>(x + y * 3);
        const uint32_t expected = Expand(i % 64) << layout.redShift |
                                  Expand(63 - i % 64) << layout.greenShift |
                                  Expand(i / 4) << layout.blueShift;
        ASSERT_EQ(picture.pixels()[y * kWidth + x], expected) << x << "," << y;
      }
    }
  }
}

TEST(ScreenPicture, OnlyAPictureThatLooksDifferentIsNew) {
  FakeScreen fake;
  ScreenPicture picture;
  const PixelLayout layout{16, 8, 0};
  EXPECT_TRUE(picture.Take(fake.Screen(), layout)) << "the first picture";
  EXPECT_FALSE(picture.Take(fake.Screen(), layout)) << "nothing touched";
  fake.Put(10, 10, 0);  // drawn again as it was
  fake.version += 1;
  EXPECT_FALSE(picture.Take(fake.Screen(), layout)) << "touched, but the same bytes";
  // The picture ends at byte 199 * 80 + 79 = 15999 of each plane, so 60000 is far outside it.
  fake.planes[2][60000] = 9;  // below the picture
  // The red of colour 200, while every pixel still has colour 0.
  fake.dac[200 * 3] = 1;      // a colour no pixel has
  fake.version += 1;
  EXPECT_FALSE(picture.Take(fake.Screen(), layout)) << "other bytes, but the same pixels";
  fake.Put(319, 199, 7);
  fake.Put(4, 60, 7);
  fake.version += 1;
  EXPECT_TRUE(picture.Take(fake.Screen(), layout)) << "two pixels changed";
  std::vector<int> changed;
  for (int y = 0; y < kHeight; ++y) {
    if (picture.changedLines()[y] != 0) changed.push_back(y);
  }
  EXPECT_EQ(changed, (std::vector<int>{60, 199}));
  EXPECT_EQ(picture.changedLineCount(), 2);
  // Colour 7 has red 7, green 63 - 7 = 56 and blue 7 / 4 = 1, which makes 0x1CE304 in this layout.
  EXPECT_EQ(picture.pixels()[kWidth * kHeight - 1], Expand(7) << 16 | Expand(56) << 8 | Expand(1));
  fake.dac[7 * 3] = 0;
  fake.version += 1;
  EXPECT_TRUE(picture.Take(fake.Screen(), layout)) << "a colour changed";
  // Only the palette changed, yet the lines that count are 60 and 199, the two with a pixel of
  // colour 7.
  EXPECT_EQ(picture.changedLineCount(), 2);
  EXPECT_EQ(picture.pixels()[kWidth * kHeight - 1], Expand(0) << 16 | Expand(56) << 8 | Expand(1))
      << "a fading colour shows as it is now";
  EXPECT_FALSE(picture.Take(fake.Screen(), layout));
  // The version is untouched: a new layout alone makes every line anew.
  EXPECT_TRUE(picture.Take(fake.Screen(), PixelLayout{0, 8, 16})) << "another layout";
  EXPECT_EQ(picture.changedLineCount(), kHeight);
  picture.Forget();
  EXPECT_TRUE(picture.Take(fake.Screen(), PixelLayout{0, 8, 16})) << "forgotten";
}

// A host that draws over the picture (the ghost) gets those lines made anew
// at the next Take, whether or not the PC touched anything, and only those.
TEST(ScreenPicture, LinesDrawnOverAreMadeAnewAtTheNextTake) {
  FakeScreen fake;
  fake.Put(5, 41, 3);
  ScreenPicture picture;
  const PixelLayout layout{16, 8, 0};
  ASSERT_TRUE(picture.Take(fake.Screen(), layout));
  const uint32_t clean = picture.pixels()[41 * kWidth + 5];
  ASSERT_FALSE(picture.Take(fake.Screen(), layout));
  for (const bool touched : {false, true}) {
    uint32_t* pixels = picture.DrawOver(40, 3);
    EXPECT_EQ(picture.changedLineCount(), 3) << "drawn over counts as changed";
    pixels[41 * kWidth + 5] = 0x123456;
    if (touched) fake.version += 1;
    EXPECT_TRUE(picture.Take(fake.Screen(), layout)) << "touched " << touched;
    EXPECT_EQ(picture.pixels()[41 * kWidth + 5], clean);
    EXPECT_EQ(picture.changedLineCount(), 1) << "only the line that differed";
    EXPECT_NE(picture.changedLines()[41], 0);
    EXPECT_FALSE(picture.Take(fake.Screen(), layout)) << "nothing drawn over any more";
  }
  // Lines -5 to 4 leave five at the top, 195 to 244 leave five at the bottom. With no Take
  // between, the two calls add up to 10.
  picture.DrawOver(-5, 10);
  picture.DrawOver(195, 50);
  EXPECT_EQ(picture.changedLineCount(), 10) << "clipped to the picture";
}

}  // namespace
