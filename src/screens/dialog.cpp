/*
 * Draws framed windows with their texts over the road and waits for the keys to settle. OpenScreen
 * records the current screen and passes on to OpenDialog, which renders the road, flips the pages,
 * builds the frame from tiles and prints the box's items on top.
 */
#include "screens/dialog.h"

#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "input/input_poll.h"
#include "screens/text_output.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sprite_numbers.h"

namespace {

constexpr int16_t kTileSize = 16;

// The window tiles, a 3 x 3 set of object sprites.

int16_t TileOffset(int16_t origin, int16_t tiles) {
  return static_cast<int16_t>(origin + kTileSize * tiles);
}

}  // namespace

void DrawWindowFrame(int16_t x, int16_t y, int16_t cols, int16_t rows) {
  // The whole area is filled first; corners and edges are then drawn over the outer tiles.
  for (int16_t r = 0; r < rows; ++r) {
    for (int16_t c = 0; c < cols; ++c)
      DrawObjectSprite(kFillTile, TileOffset(x, c), TileOffset(y, r));
  }
  const int16_t right = TileOffset(x, static_cast<int16_t>(cols - 1));
  const int16_t bottom = TileOffset(y, static_cast<int16_t>(rows - 1));
  DrawObjectSprite(kTopLeftTile, x, y);
  DrawObjectSprite(kBottomLeftTile, x, bottom);
  DrawObjectSprite(kTopRightTile, right, y);
  DrawObjectSprite(kBottomRightTile, right, bottom);
  // Corners are left out: four columns from x 0 put edges at 16 and 32, two columns need none.
  for (int16_t c = 1; c <= cols - 2; ++c) {
    DrawObjectSprite(kTopEdgeTile, TileOffset(x, c), y);
    DrawObjectSprite(kBottomEdgeTile, TileOffset(x, c), bottom);
  }
  for (int16_t r = 1; r <= rows - 2; ++r) {
    DrawObjectSprite(kLeftEdgeTile, x, TileOffset(y, r));
    DrawObjectSprite(kRightEdgeTile, right, TileOffset(y, r));
  }
}

void OpenDialog(const DialogBox& box) {
  RenderFullView();
  FlipPages();
  DrawWindowFrame(box.x, box.y, box.cols, box.rows);
  // A box without texts may pass a null list.
  for (const DialogItem* const* item = box.items; item != nullptr && *item != nullptr; ++item) {
    SetTextCursor((*item)->x, (*item)->y);
    PrintText((*item)->text);
  }
}

void OpenScreen(GameScreen screen, const DialogBox& box) {
  currentScreen = screen;
  OpenDialog(box);
}

void SettleKeys() {
  // Polls at least once and stops when a poll leaves both codes equal.
  do {
    PollInput();
  } while (CurrentScanCode != PreviousScanCode);
}
