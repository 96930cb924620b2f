// Where the picture goes in a window. A 1996 monitor showed every mode (320 x
// 200 graphics, 720 x 400 text) across a 4:3 tube, so its pixels were taller
// than wide; the window keeps that shape, letterboxed, and scales sharply:
// nearest neighbour to a whole multiple first, then a smooth (linear) step
// that only ever shrinks, so every pixel edge is at most one blended pixel wide.
#pragma once

// A window opens at a whole multiple of 320 x 240 (4:3), and is never smaller.
constexpr int kWindowUnitWidth = 320;
constexpr int kWindowUnitHeight = 240;

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The largest 4:3 area of the output, centred (black bars around it).
PictureRect PictureArea(int outputWidth, int outputHeight);

// The largest multiple a window scales the picture up by before the smooth step.
constexpr int kLargestSharpFactor = 16;

// Along one axis: the smallest whole multiple of the source's length that
// covers the area's length, at most largest.
int SharpScaleFactor(int areaLength, int sourceLength, int largest);
