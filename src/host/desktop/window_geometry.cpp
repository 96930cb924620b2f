/*
 * Fits a centred 4:3 rectangle into an output and picks a whole scale factor per axis, all in
 * integers.
 */
#include "host/desktop/window_geometry.h"

#include <algorithm>

namespace {

constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

PictureRect PictureArea(int outputWidth, int outputHeight) {
  PictureRect area;
  if (outputWidth <= 0 || outputHeight <= 0) return area;
  // Compared in 64 bits, so large sizes cannot overflow: 1920 x 1080 gives 5760 > 4320, so the
  // height limits and the area is 1440 x 1080 at x = 240.
  if (static_cast<long long>(outputWidth) * kAspectHeight >
      static_cast<long long>(outputHeight) * kAspectWidth) {
    area.height = outputHeight;
    area.width = outputHeight * kAspectWidth / kAspectHeight;
  } else {
    area.width = outputWidth;
    area.height = outputWidth * kAspectHeight / kAspectWidth;
  }
  area.x = (outputWidth - area.width) / 2;
  area.y = (outputHeight - area.height) / 2;
  return area;
}

int SharpScaleFactor(int areaLength, int sourceLength, int largest) {
  if (sourceLength <= 0) return 1;
  // 720 over 320 gives 3. The inner max keeps clamp's bounds in order when largest is below 1.
  return std::clamp(CeilDiv(std::max(areaLength, 0), sourceLength), 1, std::max(1, largest));
}
