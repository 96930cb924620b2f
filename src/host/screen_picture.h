// The PC's picture as a window shows it: converted once a frame into 32-bit
// pixels of the window's own layout, and only when it may have changed. The
// PC's picture version says when nothing was touched; video memory redrawn
// with the same bytes (an animation sprite put back where it was) is found by
// comparing the adapter's memory, colours and registers with those of the
// picture held, so an identical frame is neither converted nor scaled nor
// presented again; of a changed one, only the lines that changed need to be.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc.h"

// Where red, green and blue sit in a 32-bit output pixel.
struct PixelLayout {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
};

bool operator==(const PixelLayout& a, const PixelLayout& b);

class ScreenPicture {
 public:
  // Takes the picture now on the screen; false when it is the one held
  // already (in this layout), so there is nothing new to show.
  bool Take(const pc::Screen& screen, const PixelLayout& layout);
  // The next Take converts and reports a change whatever the picture.
  void Forget() { held_ = false; }

  int width() const { return width_; }    // 320 x 200, or the text mode's 720 x 400
  int height() const { return height_; }
  const uint32_t* pixels() const { return pixels_.data(); }
  // Per line, nonzero when the last Take changed it.
  const uint8_t* changedLines() const { return changed_.data(); }
  int changedLineCount() const { return changedCount_; }

 private:
  void Pack(const PixelLayout& layout, int y);
  bool ShowsWhatIsHeld(const pc::Screen& screen) const;
  void HoldAdapter(const pc::Screen& screen);

  bool held_ = false;
  uint64_t version_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelLayout layout_;
  std::vector<uint8_t> rgb_;        // the picture held
  std::vector<uint8_t> incoming_;   // the one just taken, to compare
  std::vector<uint32_t> pixels_;    // rgb_ in layout_
  std::vector<uint8_t> changed_;
  int changedCount_ = 0;
  // What the adapter held when the picture was made: registers, colours and
  // the four planes.
  pc::Screen adapter_{};
  std::vector<uint8_t> dac_;
  std::vector<uint8_t> planes_;
};
