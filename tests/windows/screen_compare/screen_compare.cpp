// screen_compare WINDOW.xwd PICTURE.png...: compares a screenshot of the
// window host's client area (xwd's dump of the X window) with the headless
// host's pictures of the frames it may show, each scaled as a window of that
// size shows it: the 4:3 area by the game's own scaler, black bars around it.
// Prints the picture that matches, or how close the nearest came; exits 0
// only when one matches pixel for pixel.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/picture_scaler.h"
#include "host/window_geometry.h"

namespace {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr size_t kPngSignatureSize = 8;

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The 320 x 200 RGB picture of a PNG as the hosts write it: 8-bit RGB, rows
// without a filter.
bool ReadPicture(const char* path, std::vector<uint8_t>& rgb) {
  const std::vector<uint8_t> png = ReadFile(path);
  std::vector<uint8_t> packed;
  for (size_t at = kPngSignatureSize; at + 12 <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    if (at + 12 + length > png.size()) return false;
    if (type == "IHDR" && (BigEndian(png, at + 8) != kScreenWidth ||
                           BigEndian(png, at + 12) != kScreenHeight)) {
      return false;
    }
    if (type == "IDAT") packed.insert(packed.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  const size_t rowBytes = kScreenWidth * 3;
  std::vector<uint8_t> rows((rowBytes + 1) * kScreenHeight);
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      size != rows.size()) {
    return false;
  }
  rgb.clear();
  for (int y = 0; y < kScreenHeight; ++y) {
    if (rows[y * (rowBytes + 1)] != 0) return false;
    rgb.insert(rgb.end(), rows.begin() + y * (rowBytes + 1) + 1, rows.begin() + (y + 1) * (rowBytes + 1));
  }
  return true;
}

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB
};

int MaskShift(uint32_t mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// An xwd dump of a 24- or 32-bit TrueColor window (ZPixmap).
bool ReadScreenshot(const char* path, Screenshot& shot) {
  const std::vector<uint8_t> xwd = ReadFile(path);
  auto field = [&](int index) { return BigEndian(xwd, static_cast<size_t>(index) * 4); };
  const uint32_t headerSize = field(0);
  const uint32_t bitsPerPixel = field(11);
  const uint32_t bytesPerLine = field(12);
  const bool lsbFirst = field(7) == 0;
  const uint32_t masks[3] = {field(14), field(15), field(16)};
  shot.width = static_cast<int>(field(4));
  shot.height = static_cast<int>(field(5));
  const size_t start = headerSize + static_cast<size_t>(field(19)) * 12;
  if (field(2) != 2 || bitsPerPixel != 32 || shot.width <= 0 || shot.height <= 0 ||
      start + static_cast<size_t>(bytesPerLine) * shot.height > xwd.size()) {
    return false;
  }
  shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint8_t* p = xwd.data() + start + static_cast<size_t>(y) * bytesPerLine + x * 4;
      const uint32_t value = lsbFirst ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                                      : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      uint32_t rgb = 0;
      for (uint32_t mask : masks) rgb = rgb << 8 | ((value & mask) >> MaskShift(mask) & 0xFF);
      shot.pixels[static_cast<size_t>(y) * shot.width + x] = rgb;
    }
  }
  return true;
}

// How many pixels of the screenshot differ from the picture as the window shows it.
size_t DifferingPixels(const std::vector<uint8_t>& rgb, const Screenshot& shot) {
  const PictureRect area = PictureArea(shot.width, shot.height);
  std::vector<uint32_t> expected(shot.pixels.size(), 0);
  PictureScaler scaler;
  scaler.Scale(rgb.data(),
               MakeScaleTables(area.width, area.height, SharpScaleFactor(area, kLargestSharpFactor)),
               PixelLayout{}, expected.data() + static_cast<size_t>(area.y) * shot.width + area.x,
               shot.width);
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) differing += (expected[i] & 0xFFFFFF) != shot.pixels[i];
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: screen_compare WINDOW.xwd PICTURE.png...\n");
    return 2;
  }
  Screenshot shot;
  if (!ReadScreenshot(argv[1], shot)) {
    std::fprintf(stderr, "screen_compare: cannot read the screenshot %s\n", argv[1]);
    return 2;
  }
  size_t nearest = shot.pixels.size() + 1;
  for (int i = 2; i < argc; ++i) {
    std::vector<uint8_t> rgb;
    if (!ReadPicture(argv[i], rgb)) {
      std::fprintf(stderr, "screen_compare: cannot read the picture %s\n", argv[i]);
      return 2;
    }
    const size_t differing = DifferingPixels(rgb, shot);
    if (differing == 0) {
      std::printf("%dx%d window shows %s\n", shot.width, shot.height, argv[i]);
      return 0;
    }
    if (differing < nearest) nearest = differing;
  }
  std::printf("%dx%d window shows none of the pictures: %zu pixels differ at the nearest\n",
              shot.width, shot.height, nearest);
  return 1;
}
