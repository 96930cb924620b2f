// The PC's picture as a window shows it: 32-bit pixels of the window's own
// layout, made anew only when the picture may have changed. The PC's picture
// version says when nothing was touched; otherwise the picture is taken as
// the DAC colour of each pixel, which is cheap, and compared line by line
// with the one held: a frame drawn again with the same bytes (an animation
// sprite put back where it was, a page drawn behind the one shown) is neither
// converted nor scaled nor presented again, and of a changed one only the
// lines that changed need to be.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/pc.h"

// Where red, green and blue sit in a 32-bit output pixel, and the bits set
// in every pixel (an opaque alpha byte).
struct PixelLayout {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  uint32_t always = 0;
};

bool operator==(const PixelLayout& a, const PixelLayout& b);

class ScreenPicture {
 public:
  // Takes the picture now on the screen; false when it is the one held
  // already (in this layout), so there is nothing new to show.
  bool Take(const pc::Screen& screen, const PixelLayout& layout);
  // The next Take converts and reports a change whatever the picture.
  void Forget() { held_ = false; }
  // The pixels, for a host that draws its own things over lines first to
  // first + count - 1 of the picture just taken (the ghost rider): those lines
  // count as changed now, and the next Take makes them anew from the screen.
  uint32_t* DrawOver(int first, int count);

  int width() const { return width_; }  // 320 x 200, or the text mode's 720 x 400
  int height() const { return height_; }
  const PixelLayout& layout() const { return layout_; }
  const uint32_t* pixels() const { return pixels_.data(); }
  // Per line, nonzero when the last Take changed it.
  const uint8_t* changedLines() const { return changed_.data(); }
  int changedLineCount() const { return changedCount_; }

 private:
  static constexpr int kDacBytes = 256 * 3;

  bool HoldColours(const pc::Screen& screen, bool shows, const PixelLayout& layout);
  bool Convert(int y);
  bool RestoreDrawnOver();

  bool held_ = false;
  uint64_t version_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelLayout layout_;
  std::vector<uint8_t> colours_;          // the DAC colour of each pixel held
  std::vector<uint8_t> incoming_;         // those of the picture just taken, to compare
  std::array<uint8_t, kDacBytes> dac_{};  // the DAC they were converted through
  std::array<uint32_t, 256> palette_{};   // dac_ in layout_
  std::vector<uint32_t> pixels_;
  std::vector<uint8_t> changed_;
  int changedCount_ = 0;
  std::vector<uint8_t> drawnOver_;  // per line, nonzero when a host drew over it
  bool anyDrawnOver_ = false;
};
