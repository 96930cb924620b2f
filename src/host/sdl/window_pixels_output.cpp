/*
 * Scales the picture in software into the window surface SDL provides: directly when a pixel takes
 * four bytes, else through a 32-bit staging surface blitted across afterwards. Show asks for the
 * surface anew each time and has Fit rebuild the area, scale tables and staging when a size
 * changed. After such a refit the entire window is presented, otherwise just the rows the scaler
 * drew.
 */
#include "host/sdl/window_pixels_output.h"

#include <algorithm>

namespace {

bool HasFourBytes(const SDL_Surface* surface) { return surface->format->BytesPerPixel == 4; }

}  // namespace

WindowPixelsOutput::~WindowPixelsOutput() {
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
}

PixelLayout WindowPixelsOutput::Layout() {
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // The window's own shifts are of no use when the picture goes through staging_, so the default
  // layout is given.
  if (surface == nullptr || !HasFourBytes(surface)) return PixelLayout{};
  const SDL_PixelFormat* format = surface->format;
  return PixelLayout{format->Rshift, format->Gshift, format->Bshift};
}

// A new window size: the picture's area, its scale tables and black bars.
void WindowPixelsOutput::Fit(SDL_Surface* surface, const ScreenPicture& picture) {
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  sourceWidth_ = picture.width();
  sourceHeight_ = picture.height();
  area_ = PictureArea(surface->w, surface->h);
  tables_ = MakeScaleTables(sourceWidth_, sourceHeight_, area_.width, area_.height,
                            SharpScaleFactor(area_.width, sourceWidth_, kLargestSharpFactor),
                            SharpScaleFactor(area_.height, sourceHeight_, kLargestSharpFactor));
  // Its size follows area_, so the old one cannot be kept; max() allows for an area that came out
  // empty.
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (!HasFourBytes(surface)) {
    staging_ = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(area_.width, 1), std::max(area_.height, 1), 32, SDL_PIXELFORMAT_XRGB8888);
  }
  // Show draws inside area_ alone, so the bars painted here stay until the next refit.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

void WindowPixelsOutput::Show(const ScreenPicture& picture, bool whole) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // The stored sizes start at 0, so the first call refits even without whole.
  const bool refit = whole || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                     picture.width() != sourceWidth_ || picture.height() != sourceHeight_;
  if (refit) Fit(surface, picture);
  SDL_Surface* canvas = staging_ != nullptr ? staging_ : surface;
  if (area_.width > 0 && area_.height > 0 && SDL_LockSurface(canvas) == 0) {
    auto* pixels = static_cast<uint32_t*>(canvas->pixels);
    const int pitch = canvas->pitch / 4;
    // staging_ holds just the area and starts at its corner; in a window with a pitch of 1280
    // pixels, an area at x 40, y 10 starts at pixel 10 * 1280 + 40 = 12840.
    uint32_t* origin = canvas == staging_ ? pixels : pixels + area_.y * pitch + area_.x;
    // Fit has just blacked the surface, so the changed lines alone would not restore the picture.
    scaler_.Scale(picture.pixels(), tables_, origin, pitch,
                  refit ? nullptr : picture.changedLines());
    SDL_UnlockSurface(canvas);
    if (canvas == staging_) {
      SDL_Rect destination{area_.x, area_.y, area_.width, area_.height};
      SDL_BlitSurface(staging_, nullptr, surface, &destination);
    }
  }
  if (refit) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  bands_.clear();
  for (const RowBand& band : scaler_.drawnBands()) {
    // Bands count from the area's top: first 5 in an area at y 10 is window row 15.
    bands_.push_back(SDL_Rect{area_.x, area_.y + band.first, area_.width, band.count});
  }
  if (!bands_.empty())
    SDL_UpdateWindowSurfaceRects(window_, bands_.data(), static_cast<int>(bands_.size()));
}

// Copies the window as shown, bars included, into rows without padding.
bool WindowPixelsOutput::ReadBack(const ScreenPicture&, std::vector<uint32_t>& pixels, int& width,
                                  int& height) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  width = surface->w;
  height = surface->h;
  pixels.resize(static_cast<size_t>(width) * height);
  return SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                           SDL_PIXELFORMAT_XRGB8888, pixels.data(), width * 4) == 0;
}
