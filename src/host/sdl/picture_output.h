// How a window gets its picture: scaled on the CPU into the window's own
// pixels, or drawn by the desktop's renderer. Both show the same picture.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/screen_picture.h"

class PictureOutput {
 public:
  virtual ~PictureOutput() = default;
  // The pixel layout pictures are to be handed over in.
  virtual PixelLayout Layout() = 0;
  // Shows picture; whole when the window was resized, uncovered or changed
  // mode, so its black bars are drawn anew too.
  virtual void Show(const ScreenPicture& picture, bool whole) = 0;
  // The window's pixels as last shown (0xRRGGBB, row by row); false when the
  // desktop does not give them.
  virtual bool ReadBack(const ScreenPicture& picture, std::vector<uint32_t>& pixels, int& width,
                        int& height) = 0;
};
