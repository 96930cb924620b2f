// The window frame: nine tiles, fill first, then corners and edges over it.
#include <gtest/gtest.h>

#include <vector>

#include "glyph_layout.h"
#include "screens/dialog.h"
#include "screens_pc.h"

namespace screens_test {
namespace {

class WindowFrame : public ScreensPc {};

// The tile that must show at column c, row r of a cols x rows window.
uint16_t ExpectedTile(int c, int r, int cols, int rows) {
  const int column = c == cols - 1 ? 2 : (c == 0 ? 0 : 1);
  const int row = r == rows - 1 ? 2 : (r == 0 ? 0 : 1);
  return static_cast<uint16_t>(100 + 3 * row + column);
}

TEST_F(WindowFrame, EachCellShowsItsTile) {
  struct Case {
    int16_t x, y, cols, rows;
  };
  const Case cases[] = {{32, 20, 16, 10}, {40, 20, 15, 10}, {100, 60, 2, 2}, {8, 150, 5, 1}};
  for (const Case& c : cases) {
    SetUp();
    DrawWindowFrame(c.x, c.y, c.cols, c.rows);
    std::vector<PlacedImage> tiles;
    for (int r = 0; r < c.rows; ++r) {
      for (int col = 0; col < c.cols; ++col) {
        tiles.push_back({ExpectedTile(col, r, c.cols, c.rows), c.x + 16 * col, c.y + 16 * r});
      }
    }
    EXPECT_TRUE(SamePixels(ImagesAt(tiles), DrawnPixels(0, 0, 320, 200)))
        << c.cols << " x " << c.rows << " at " << c.x << "," << c.y;
    TearDown();
  }
}

TEST_F(WindowFrame, BottomRightCornerOfTheScreenWindowStandsAt272By164) {
  DrawWindowFrame(32, 20, 16, 10);
  EXPECT_TRUE(SamePixels(ImagesAt({{108, 272, 164}}), DrawnPixels(272, 164, 288, 180)));
  EXPECT_TRUE(SamePixels({}, DrawnPixels(288, 0, 320, 200)));
  EXPECT_TRUE(SamePixels({}, DrawnPixels(0, 180, 320, 200)));
}

}  // namespace
}  // namespace screens_test
