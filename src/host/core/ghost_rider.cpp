/*
 * Places a recorded ride on the player's picture and blends it in. Follow runs once a frame and
 * updates the ride clock, the player's view and the fade count. Now derives the ghost's recorded
 * frame, vertical shift and opacity from these without changing them, and DrawOver paints the
 * result, so Follow has to come first. A ghost wholly above or below the picture is replaced by an
 * arrow with a distance.
 */
#include "host/core/ghost_rider.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// The marker's digits and "m", three pixels wide and five high, a bit a pixel
// from the top row's left.
constexpr int kGlyphWidth = 3, kGlyphHeight = 5;
constexpr uint16_t kDigitGlyphs[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                       0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
constexpr uint16_t kMetreGlyph = 0x0DED;
constexpr int kMarkerHeight = 4;  // the arrow's rows
constexpr int kMarkerGap = 1;

struct Canvas {
  uint32_t* pixels;
  int width, height;
  PixelLayout layout;
};

uint32_t Pack(const PixelLayout& layout, int r, int g, int b) {
  return uint32_t(r) << layout.redShift | uint32_t(g) << layout.greenShift |
         uint32_t(b) << layout.blueShift | layout.always;
}

int Channel(uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xFF); }

// Opacity 0 keeps under and 256 gives over: 100 under 200 at 160 is 100 + 100 * 160 / 256 = 162.
int Mix(int under, int over, int opacity) { return under + (over - under) * opacity / 256; }

// The ghost's colour over the pixel at x, y, as bright as shade.
void Tint(Canvas& canvas, int x, int y, int shade, int opacity) {
  // Callers rely on this clipping: a ghost partly off the picture is still drawn pixel by pixel
  // through here.
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  uint32_t& pixel = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
  const PixelLayout& l = canvas.layout;
  // Shades 1 to 255 become 128 to 255, so the darkest parts of the rider keep about half of the
  // ghost's colour.
  const int light = 128 + shade / 2;
  pixel = Pack(l, Mix(Channel(pixel, l.redShift), kGhostRed * light / 255, opacity),
               Mix(Channel(pixel, l.greenShift), kGhostGreen * light / 255, opacity),
               Mix(Channel(pixel, l.blueShift), kGhostBlue * light / 255, opacity));
}

void Darken(Canvas& canvas, int x, int y) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  uint32_t& pixel = canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
  const PixelLayout& l = canvas.layout;
  pixel = Pack(l, Channel(pixel, l.redShift) / 3, Channel(pixel, l.greenShift) / 3,
               Channel(pixel, l.blueShift) / 3);
}

void DrawGlyph(Canvas& canvas, uint16_t glyph, int left, int top, int opacity) {
  for (int row = 0; row < kGlyphHeight; ++row) {
    for (int column = 0; column < kGlyphWidth; ++column) {
      // The top left pixel is bit 14 and the bottom right one bit 0.
      const int bit = (kGlyphHeight - 1 - row) * kGlyphWidth + (kGlyphWidth - 1 - column);
      if (glyph >> bit & 1) Tint(canvas, left + column, top + row, 255, opacity);
    }
  }
}

// "123m" centred on x, its top at y, on a dark plate.
void DrawDistance(Canvas& canvas, int metres, int x, int top, int opacity) {
  const std::string digits = std::to_string(metres);
  const int count = static_cast<int>(digits.size()) + 1;
  // Each character takes four columns, less the gap after the last: "123m" is 4 * 4 - 1 = 15 wide.
  const int width = count * (kGlyphWidth + 1) - 1;
  // Leaves one column on either side for the plate. At 320 pixels and a width of 15, left ends at
  // 304 and the plate at column 319.
  const int left = std::clamp(x - width / 2, 1, canvas.width - width - 1);
  for (int y = top - 1; y <= top + kGlyphHeight; ++y) {
    for (int column = left - 1; column <= left + width; ++column) Darken(canvas, column, y);
  }
  for (int i = 0; i < count; ++i) {
    // The digit lookup needs metres to be zero or more, as a minus sign would index outside the
    // table; DrawOver passes an absolute value.
    const uint16_t glyph = i + 1 < count ? kDigitGlyphs[digits[i] - '0'] : kMetreGlyph;
    DrawGlyph(canvas, glyph, left + i * (kGlyphWidth + 1), top, opacity);
  }
}

// An arrow at the top edge pointing up (ahead) or at the bottom pointing down.
void DrawMarker(Canvas& canvas, int x, bool ahead, int metres, int opacity) {
  // The arrow's widest row reaches three pixels to each side, so a centre kept within 5 to 314 of
  // 320 never cuts it off.
  const int centre = std::clamp(x, kMarkerHeight + 1, canvas.width - kMarkerHeight - 2);
  for (int row = 0; row < kMarkerHeight; ++row) {
    const int y = ahead ? row : canvas.height - 1 - row;
    for (int dx = -row; dx <= row; ++dx) Tint(canvas, centre + dx, y, 255, opacity);
  }
  const int textTop = ahead ? kMarkerHeight + kMarkerGap + 1
                            : canvas.height - kMarkerHeight - kMarkerGap - 1 - kGlyphHeight;
  DrawDistance(canvas, metres, centre, textTop, opacity);
}

// World lines from the top of the ghost's screen to the top of the player's.
int ScreenTop(uint16_t viewY) { return viewY / 2; }

}  // namespace

void GhostRider::Follow(const GameSnapshot& player) {
  if (!player.inRide) {
    playerRiding_ = false;
    return;
  }
  // The first ride frame counts as 0 to match the first entry of the track; leaving the ride makes
  // the next one start from 0 again.
  rideFrame_ = playerRiding_ ? rideFrame_ + 1 : 0;
  playerRiding_ = true;
  playerViewY_ = player.viewY;
  // Any status other than 0 means the ride is over, and the count then drives the fade in Now.
  playerEndedFor_ = player.flowStatus == 0 ? 0 : playerEndedFor_ + 1;
}

GhostRider::Place GhostRider::Now() const {
  Place place;
  if (!playerRiding_ || track_.frames.empty()) return place;
  const uint64_t last = track_.frames.size() - 1;
  // Past its end the track stays on its last frame, where the ghost fades.
  const uint64_t index = std::min<uint64_t>(rideFrame_, last);
  const uint64_t fadedFor = rideFrame_ > last ? rideFrame_ - last : 0;
  // Whichever ride ended longer ago sets the fade.
  const uint64_t fading = std::max(fadedFor, playerEndedFor_);
  if (fading >= kGhostFadeFrames) return place;
  place.shown = true;
  // Points into track_, so it is valid only as long as this rider's track is.
  place.frame = &track_.frames[static_cast<size_t>(index)];
  // Negative when the ghost is further up the road: views of 1000 and 1200 give 500 - 600 = -100,
  // which draws it 100 lines higher.
  place.shiftY = ScreenTop(place.frame->viewY) - ScreenTop(playerViewY_);
  // Falls in a straight line from 160; 35 frames into the fade it is 160 * 35 / 70 = 80.
  place.opacity = static_cast<int>(kGhostOpacity * (kGhostFadeFrames - fading) / kGhostFadeFrames);
  return place;
}

bool GhostRider::DrawOver(ScreenPicture& picture) const {
  const Place place = Now();
  // A width of 0 marks a recorded frame in which no rider was captured.
  if (!place.shown || place.frame->width <= 0 || picture.width() != pc::kGraphicsPictureWidth ||
      picture.height() != pc::kGraphicsPictureHeight) {
    return false;
  }
  const GhostFrame& frame = *place.frame;
  const int top = frame.top + place.shiftY;
  const int bottom = top + frame.height;
  const bool ahead = bottom <= 0, behind = top >= picture.height();
  if (ahead || behind) {
    const int markerLines = kMarkerHeight + kMarkerGap + kGlyphHeight + 3;
    const int first = ahead ? 0 : picture.height() - markerLines;
    Canvas canvas{picture.DrawOver(first, markerLines), picture.width(), picture.height(),
                  picture.layout()};
    const int metres = std::abs(place.shiftY) / kLinesPerMetre;
    DrawMarker(canvas, frame.left + frame.width / 2, ahead, metres, place.opacity);
    return true;
  }
  Canvas canvas{picture.DrawOver(top, frame.height), picture.width(), picture.height(),
                picture.layout()};
  // One shade per pixel of the box, row by row; the pointer advances over the zeros as well, or
  // the rows would shift.
  const uint8_t* shade = &track_.shades[frame.firstShade];
  for (int row = 0; row < frame.height; ++row) {
    for (int column = 0; column < frame.width; ++column, ++shade) {
      if (*shade != 0) Tint(canvas, frame.left + column, top + row, *shade, place.opacity);
    }
  }
  return true;
}
