#include "host/screen_picture.h"

#include <cstring>


namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr size_t kPixels = static_cast<size_t>(kWidth) * kHeight;

}  // namespace

bool operator==(const PixelLayout& a, const PixelLayout& b) {
  return a.redShift == b.redShift && a.greenShift == b.greenShift && a.blueShift == b.blueShift;
}

int ScreenPicture::width() const { return kWidth; }
int ScreenPicture::height() const { return kHeight; }

bool ScreenPicture::Take(const pc::Screen& screen, const PixelLayout& layout) {
  const bool sameLayout = held_ && layout == layout_;
  if (sameLayout && screen.version == version_) {
    changedCount_ = 0;
    return false;
  }
  version_ = screen.version;
  incoming_.resize(kPixels * 3);
  rgb_.resize(kPixels * 3);
  pixels_.resize(kPixels);
  changed_.assign(kHeight, 0);
  changedCount_ = 0;
  pc::RenderScreen(screen, incoming_.data());
  rgb_.swap(incoming_);
  constexpr size_t kLineBytes = kWidth * 3;
  for (int y = 0; y < kHeight; ++y) {
    const size_t at = y * kLineBytes;
    if (sameLayout && std::memcmp(&rgb_[at], &incoming_[at], kLineBytes) == 0) continue;
    changed_[y] = 1;
    changedCount_ += 1;
    Pack(layout, y);
  }
  layout_ = layout;
  held_ = true;
  return changedCount_ > 0;
}

void ScreenPicture::Pack(const PixelLayout& layout, int y) {
  const uint8_t* rgb = &rgb_[static_cast<size_t>(y) * kWidth * 3];
  uint32_t* pixel = &pixels_[static_cast<size_t>(y) * kWidth];
  for (int x = 0; x < kWidth; ++x, rgb += 3) {
    pixel[x] = uint32_t{rgb[0]} << layout.redShift | uint32_t{rgb[1]} << layout.greenShift |
               uint32_t{rgb[2]} << layout.blueShift;
  }
}
