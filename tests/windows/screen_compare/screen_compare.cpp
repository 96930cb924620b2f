// screen_compare --icon XPROP.txt ICON.png: whether the window's icon, as
// xprop reads it from the X display, is the PNG, pixel for pixel.
// screen_compare WINDOW.xwd PICTURE.png...: compares a screenshot of the
// window host's client area (xwd's dump of the X window) with the headless
// host's pictures of the frames it may show, each scaled as a window of that
// size shows it: the 4:3 area by the game's own scaler, black bars around it.
// Prints the picture that matches, or how close the nearest came; exits 0
// only when one matches pixel for pixel.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/desktop/picture_scaler.h"
#include "host/desktop/window_geometry.h"
#include "host/image/png_reader.h"

namespace {

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 4 > bytes.size()) return 0;
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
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
      const uint32_t value =
          lsbFirst ? (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24)
                   : (static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
      uint32_t rgb = 0;
      for (uint32_t mask : masks) rgb = rgb << 8 | ((value & mask) >> MaskShift(mask) & 0xFF);
      shot.pixels[static_cast<size_t>(y) * shot.width + x] = rgb;
    }
  }
  return true;
}

// How many pixels of the screenshot differ from the picture as the window shows it.
size_t DifferingPixels(const PngPicture& picture, const Screenshot& shot) {
  std::vector<uint32_t> source(static_cast<size_t>(picture.width) * picture.height);
  for (size_t i = 0; i < source.size(); ++i) {
    source[i] = uint32_t{picture.rgb[3 * i]} << 16 | uint32_t{picture.rgb[3 * i + 1]} << 8 |
                picture.rgb[3 * i + 2];
  }
  const PictureRect area = PictureArea(shot.width, shot.height);
  std::vector<uint32_t> expected(shot.pixels.size(), 0);
  PictureScaler scaler;
  scaler.Scale(source.data(),
               MakeScaleTables(picture.width, picture.height, area.width, area.height,
                               SharpScaleFactor(area.width, picture.width, kLargestSharpFactor),
                               SharpScaleFactor(area.height, picture.height, kLargestSharpFactor)),
               expected.data() + static_cast<size_t>(area.y) * shot.width + area.x, shot.width);
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    differing += (expected[i] & 0xFFFFFF) != shot.pixels[i];
  return differing;
}

// Whether a window's icon as the X display holds it (xprop -notype 32c
// _NET_WM_ICON: width, height, then 0xAARRGGBB for each pixel, for each
// size) has an opaque entry of the PNG's size with the PNG's pixels. Wine
// hands the icon over with red and blue trading places; that order counts too.
bool IconShows(const char* xpropPath, const char* pngPath) {
  PngPicture picture;
  if (!ReadPng(pngPath, picture)) return false;
  const std::vector<uint8_t>& rgb = picture.rgb;
  const auto width = static_cast<uint32_t>(picture.width);
  const auto height = static_cast<uint32_t>(picture.height);
  std::ifstream in(xpropPath);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<uint32_t> values;
  for (size_t at = text.find('='); at != std::string::npos && at < text.size();) {
    at = text.find_first_of("0123456789", at);
    if (at == std::string::npos) break;
    size_t end = 0;
    values.push_back(static_cast<uint32_t>(std::stoul(text.substr(at), &end)));
    at += end;
  }
  for (size_t at = 0; at + 2 <= values.size();) {
    const size_t pixels = static_cast<size_t>(values[at]) * values[at + 1];
    if (at + 2 + pixels > values.size()) return false;
    if (values[at] == width && values[at + 1] == height) {
      bool same = true;
      bool swapped = true;
      for (size_t i = 0; i < pixels; ++i) {
        const uint32_t red = rgb[3 * i];
        const uint32_t green = rgb[3 * i + 1];
        const uint32_t blue = rgb[3 * i + 2];
        same = same && values[at + 2 + i] == (0xFF000000u | red << 16 | green << 8 | blue);
        swapped = swapped && values[at + 2 + i] == (0xFF000000u | blue << 16 | green << 8 | red);
      }
      return same || swapped;
    }
    at += 2 + pixels;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icon") {
    const bool shown = IconShows(argv[2], argv[3]);
    std::printf("the window's icon %s %s\n", shown ? "is" : "is not", argv[3]);
    return shown ? 0 : 1;
  }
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
    PngPicture picture;
    if (!ReadPng(argv[i], picture)) {
      std::fprintf(stderr, "screen_compare: cannot read the picture %s\n", argv[i]);
      return 2;
    }
    const size_t differing = DifferingPixels(picture, shot);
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
