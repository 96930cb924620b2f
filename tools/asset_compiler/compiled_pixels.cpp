/*
 * Turns a picture into a flat list of its non-zero pixels, grouped by column modulo 4. When
 * sensors are wanted, FindSensors first builds a mask as large as the picture, and the ordering
 * loop copies each pixel's flag from it. CountSensors then adds up those 0 or 1 flags.
 */
#include "compiled_pixels.h"

namespace {

std::vector<uint8_t> FindSensors(const SpritePicture& picture) {
  std::vector<uint8_t> sensor(picture.pixels.size(), 0);
  int width = picture.frameWidth;
  for (int y = 0; y < picture.frameHeight; ++y) {
    int left = -1;
    int right = -1;
    for (int x = 0; x < width; ++x) {
      if (picture.At(x, y) == 0) continue;
      if (left < 0) left = x;
      right = x;
    }
    if (left < 0) continue;
    sensor[static_cast<size_t>(y) * width + left] = 1;
    sensor[static_cast<size_t>(y) * width + right] = 1;
  }
  // A pixel already marked as a line end is just set to 1 again, so a corner counts once.
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < picture.frameHeight; ++y) {
      if (picture.At(x, y) == 0) continue;
      sensor[static_cast<size_t>(y) * width + x] = 1;
      break;
    }
  }
  return sensor;
}

}  // namespace

std::vector<OrderedPixel> OrderCompiledPixels(const SpritePicture& picture, bool markSensors) {
  std::vector<uint8_t> sensor;
  if (markSensors) sensor = FindSensors(picture);
  std::vector<OrderedPixel> ordered;
  for (int columnClass = 0; columnClass < 4; ++columnClass) {
    for (int y = 0; y < picture.frameHeight; ++y) {
      // A frame 10 wide gives columns 0, 4, 8, then 1, 5, 9, then 2, 6, then 3, 7.
      for (int x = columnClass; x < picture.frameWidth; x += 4) {
        uint8_t colour = picture.At(x, y);
        if (colour == 0) continue;
        uint8_t isSensor =
            markSensors ? sensor[static_cast<size_t>(y) * picture.frameWidth + x] : 0;
        ordered.push_back({static_cast<uint8_t>(x), static_cast<uint8_t>(y), colour, isSensor});
      }
    }
  }
  return ordered;
}

int CountSensors(const std::vector<OrderedPixel>& pixels) {
  int count = 0;
  for (const OrderedPixel& pixel : pixels) count += pixel.sensor;
  return count;
}
