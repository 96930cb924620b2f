// How a window host opens its window (--scale, --fullscreen).
#pragma once

struct WindowSettings {
  int scale = 3;  // window of 320 x scale by 240 x scale pixels
  bool fullscreen = false;
};
