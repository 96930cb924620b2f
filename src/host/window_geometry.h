// Where the picture goes in a window. A 1996 monitor showed the 320 x 200
// mode across a 4:3 tube, so its pixels were taller than wide; the window
// keeps that shape, letterboxed, and scales sharply: nearest neighbour to a
// whole multiple first, then a smooth (linear) step that only ever shrinks,
// so every pixel edge is at most one blended pixel wide.
#pragma once

#include "platform/pc.h"

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest 4:3 area of the output, centred (black bars around it).
PictureRect PictureArea(int outputWidth, int outputHeight);

// The smallest whole multiple of the picture (320 x 200 unless told) that
// covers area in both directions, at most largest.
int SharpScaleFactor(const PictureRect& area, int largest,
                     int pictureWidth = pc::kGraphicsPictureWidth,
                     int pictureHeight = pc::kGraphicsPictureHeight);
