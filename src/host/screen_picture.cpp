/*
 * Turns the PC's screen into packed 32-bit pixels with as little work as it can. Take tries the
 * cheapest test first: the version, then the adapter's registers and memory, and only then renders
 * and compares line by line. The copy left by HoldAdapter is what ShowsWhatIsHeld checks on the
 * next Take, so the two must cover the same state.
 */
#include "host/screen_picture.h"

#include <cstring>


namespace {

// The picture's bytes have one more behind them, so that the last pixel can
// be read as a whole word.
constexpr size_t kRgbBytes = pc::kLargestPictureBytes + 1;
constexpr PixelLayout kRedHigh{16, 8, 0};  // the layout most desktops have
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read low byte first");
constexpr size_t kPlaneBytes = 65536;
constexpr size_t kDacBytes = 256 * 3;

bool HasMemory(const pc::Screen& screen) {
  if (screen.dac == nullptr) return false;
  for (const uint8_t* plane : screen.planes) {
    if (plane == nullptr) return false;
  }
  return true;
}

// The version is not compared: it can differ while the registers are equal, which is the case this
// check serves.
bool SameRegisters(const pc::Screen& a, const pc::Screen& b) {
  return a.startAddress == b.startAddress && a.lineOffset == b.lineOffset && a.mode == b.mode &&
         a.width == b.width && a.height == b.height && a.cursor.address == b.cursor.address &&
         a.cursor.firstLine == b.cursor.firstLine && a.cursor.lastLine == b.cursor.lastLine &&
         a.cursor.shown == b.cursor.shown;
}

}  // namespace

bool operator==(const PixelLayout& a, const PixelLayout& b) {
  return a.redShift == b.redShift && a.greenShift == b.greenShift && a.blueShift == b.blueShift;
}

bool ScreenPicture::Take(const pc::Screen& screen, const PixelLayout& layout) {
  const bool sameLayout = held_ && layout == layout_ && screen.width == width_ &&
                          screen.height == height_;
  if (sameLayout && screen.version == version_) {
    changedCount_ = 0;
    return false;
  }
  // Kept even when the picture proves identical below, so the next Take with this version stops at
  // the cheaper test.
  version_ = screen.version;
  if (sameLayout && ShowsWhatIsHeld(screen)) {
    changedCount_ = 0;
    return false;
  }
  HoldAdapter(screen);
  width_ = screen.width;
  height_ = screen.height;
  incoming_.resize(kRgbBytes);
  rgb_.resize(kRgbBytes);
  pixels_.resize(static_cast<size_t>(width_) * height_);
  changed_.assign(height_, 0);
  changedCount_ = 0;
  pc::RenderScreen(screen, incoming_.data());
  // After the swap rgb_ holds the new picture and incoming_ the one before, which the loop
  // compares line by line.
  rgb_.swap(incoming_);
  const size_t lineBytes = static_cast<size_t>(width_) * 3;
  for (int y = 0; y < height_; ++y) {
    const size_t at = y * lineBytes;
    if (sameLayout && std::memcmp(&rgb_[at], &incoming_[at], lineBytes) == 0) continue;
    changed_[y] = 1;
    changedCount_ += 1;
    Pack(layout, y);
  }
  layout_ = layout;
  held_ = true;
  return changedCount_ > 0;
}

void ScreenPicture::Pack(const PixelLayout& layout, int y) {
  const uint8_t* rgb = &rgb_[static_cast<size_t>(y) * width_ * 3];
  uint32_t* pixel = &pixels_[static_cast<size_t>(y) * width_];
  if (layout == kRedHigh) {
    // Red, green and blue read as a word of the little-endian host, turned
    // round: red lands in the high byte.
    for (int x = 0; x < width_; ++x, rgb += 3) {
      // Bytes 12 34 56 followed by 78 read as 0x78563412, turn into 0x12345678 and shift to
      // 0x00123456; the fourth byte, the next pixel's or the spare one at the end, drops out.
      uint32_t word;
      std::memcpy(&word, rgb, sizeof word);
      pixel[x] = __builtin_bswap32(word) >> 8;
    }
    return;
  }
  for (int x = 0; x < width_; ++x, rgb += 3) {
    pixel[x] = uint32_t{rgb[0]} << layout.redShift | uint32_t{rgb[1]} << layout.greenShift |
               uint32_t{rgb[2]} << layout.blueShift;
  }
}

bool ScreenPicture::ShowsWhatIsHeld(const pc::Screen& screen) const {
  // Empty planes_ means the held picture came from a screen without memory, so there is nothing to
  // compare and Take renders.
  if (!HasMemory(screen) || planes_.empty() || !SameRegisters(screen, adapter_)) return false;
  if (std::memcmp(screen.dac, dac_.data(), kDacBytes) != 0) return false;
  for (int plane = 0; plane < 4; ++plane) {
    if (std::memcmp(screen.planes[plane], &planes_[plane * kPlaneBytes], kPlaneBytes) != 0) {
      return false;
    }
  }
  return true;
}

void ScreenPicture::HoldAdapter(const pc::Screen& screen) {
  planes_.clear();
  if (!HasMemory(screen)) return;
  // This copies the pointers, not what they point to; the bytes are copied below because the PC's
  // own memory goes on changing.
  adapter_ = screen;
  dac_.assign(screen.dac, screen.dac + kDacBytes);
  planes_.resize(4 * kPlaneBytes);
  for (int plane = 0; plane < 4; ++plane) {
    std::memcpy(&planes_[plane * kPlaneBytes], screen.planes[plane], kPlaneBytes);
  }
}
