// Framed windows over the playfield and the screen wait loop.
#pragma once

#include <cstdint>

#include "base/current_screen.h"

struct DialogItem {
  int16_t x;
  int16_t y;
  const char* text;
};

struct DialogBox {
  int16_t x;
  int16_t y;
  int16_t cols;
  int16_t rows;
  const DialogItem* const* items;  // ended by a null pointer
};

void DrawWindowFrame(int16_t x, int16_t y, int16_t cols, int16_t rows);
void OpenDialog(const DialogBox& box);
// Every screen opens the same way: it becomes the current screen and its
// window is drawn over the road.
void OpenScreen(GameScreen screen, const DialogBox& box);
void SettleKeys();

enum class ScreenAnswers : uint8_t { kAnyEvent, kEnter };

struct ScreenWait {
  uint16_t budget;  // frames
  ScreenAnswers answers;
  void (*animate)();  // null for static screens; else draws the next animation step
};
// The wait loop; returns the ScreenResult it leaves in flowStatus. Ends with
// FadeOut; the caller reloads the playfield where its screen needs it.
int16_t RunScreenWaitLoop(const ScreenWait& wait);
// The animated screens' ending: keeps the finished window in the clean page and
// in both displayable pages, runs the wait loop, then reloads the playfield,
// because the clean copy overwrote the start of the block store.
int16_t RunAnimatedScreen(const ScreenWait& wait);

extern uint16_t ScreenTimer;
