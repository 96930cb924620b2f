/*
 * Keeps the last picture as colour indices and as converted pixels, and works out which lines a
 * new one changes. Take tries the cheapest test first: the version, then the indices line by line,
 * then the converted pixels. DrawOver marks the lines a host painted on, so that the next Take
 * restores them even if the screen stood still.
 */
#include "host/core/screen_picture.h"

#include <algorithm>
#include <cstring>

bool operator==(const PixelLayout& a, const PixelLayout& b) {
  return a.redShift == b.redShift && a.greenShift == b.greenShift && a.blueShift == b.blueShift &&
         a.always == b.always;
}

bool ScreenPicture::Take(const pc::Screen& screen, const PixelLayout& layout) {
  // Must be worked out before the held size and layout are overwritten below.
  const bool sameKind =
      held_ && layout == layout_ && screen.width == width_ && screen.height == height_;
  if (changedCount_ > 0) std::fill(changed_.begin(), changed_.end(), uint8_t{0});
  changedCount_ = 0;
  if (sameKind && screen.version == version_) return RestoreDrawnOver();
  version_ = screen.version;
  width_ = screen.width;
  height_ = screen.height;
  const size_t count = static_cast<size_t>(width_) * height_;
  incoming_.resize(count);
  const bool shows = pc::RenderScreenColours(screen, incoming_.data());
  if (!shows) std::fill(incoming_.begin(), incoming_.end(), uint8_t{0});
  // HoldColours stands first so that the palette is brought up to date even when sameKind is
  // false.
  const bool sameColours = HoldColours(screen, shows, layout) && sameKind;
  // From here colours_ is the new picture and incoming_ the one before.
  colours_.swap(incoming_);
  pixels_.resize(count);
  changed_.assign(height_, 0);
  for (int y = 0; y < height_; ++y) {
    const size_t at = static_cast<size_t>(y) * width_;
    const bool drawnOver =
        anyDrawnOver_ && static_cast<size_t>(y) < drawnOver_.size() && drawnOver_[y] != 0;
    if (sameColours && !drawnOver && std::memcmp(&colours_[at], &incoming_[at], width_) == 0) {
      continue;
    }
    // Convert has to run before sameKind is looked at: after a new size, a new layout or Forget,
    // every line is converted and reported, even if its pixels happen to match.
    if (!Convert(y) && sameKind) continue;
    changed_[y] = 1;
    changedCount_ += 1;
  }
  layout_ = layout;
  held_ = true;
  drawnOver_.assign(height_, 0);
  anyDrawnOver_ = false;
  return changedCount_ > 0;
}

// The lines a host drew over, made anew from the colours held.
bool ScreenPicture::RestoreDrawnOver() {
  if (!anyDrawnOver_) return false;
  for (int y = 0; y < height_; ++y) {
    if (drawnOver_[y] == 0 || !Convert(y)) continue;
    changed_[y] = 1;
    changedCount_ += 1;
  }
  drawnOver_.assign(height_, 0);
  anyDrawnOver_ = false;
  return changedCount_ > 0;
}

uint32_t* ScreenPicture::DrawOver(int first, int count) {
  const int from = std::max(first, 0), to = std::min(first + count, height_);
  for (int y = from; y < to; ++y) {
    // A line already marked is not counted twice.
    if (changed_[y] == 0) changedCount_ += 1;
    changed_[y] = 1;
    drawnOver_[y] = 1;
    anyDrawnOver_ = true;
  }
  return pixels_.data();
}

// The DAC's colours in the window's layout (all black for a screen that shows
// none); false when they are not the ones held.
bool ScreenPicture::HoldColours(const pc::Screen& screen, bool shows, const PixelLayout& layout) {
  std::array<uint8_t, kDacBytes> dac{};
  if (shows) std::copy(screen.dac, screen.dac + kDacBytes, dac.begin());
  if (held_ && dac == dac_ && layout == layout_) return true;
  dac_ = dac;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* entry = &dac_[i * 3];
    palette_[i] = uint32_t{pc::ExpandDacComponent(entry[0])} << layout.redShift |
                  uint32_t{pc::ExpandDacComponent(entry[1])} << layout.greenShift |
                  uint32_t{pc::ExpandDacComponent(entry[2])} << layout.blueShift | layout.always;
  }
  return false;
}

// Line y through the palette; true when any of its pixels differs from before.
bool ScreenPicture::Convert(int y) {
  const size_t count = static_cast<size_t>(width_);
  const uint8_t* __restrict colour = &colours_[y * count];
  uint32_t* __restrict pixel = &pixels_[y * count];
  const uint32_t* __restrict palette = palette_.data();
  uint32_t differs = 0;
  for (size_t x = 0; x < count; ++x) {
    const uint32_t converted = palette[colour[x]];
    // Differences are gathered without leaving the loop early, since the whole line must be
    // converted anyway.
    differs |= converted ^ pixel[x];
    pixel[x] = converted;
  }
  return differs != 0;
}
