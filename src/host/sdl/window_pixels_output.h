// The picture scaled on the CPU straight into the window's own pixels: each
// window pixel written once, only the picture's area handed to the desktop.
#pragma once

#include <SDL.h>

#include <vector>

#include "host/desktop/picture_scaler.h"
#include "host/desktop/window_geometry.h"
#include "host/sdl/picture_output.h"

class WindowPixelsOutput : public PictureOutput {
 public:
  explicit WindowPixelsOutput(SDL_Window* window) : window_(window) {}
  ~WindowPixelsOutput() override;
  WindowPixelsOutput(const WindowPixelsOutput&) = delete;
  WindowPixelsOutput& operator=(const WindowPixelsOutput&) = delete;

  PixelLayout Layout() override;
  void Show(const ScreenPicture& picture, bool whole) override;
  bool ReadBack(const ScreenPicture& picture, std::vector<uint32_t>& pixels, int& width,
                int& height) override;

 private:
  void Fit(SDL_Surface* surface, const ScreenPicture& picture);

  SDL_Window* window_;
  SDL_Surface* staging_ = nullptr;  // 32-bit pixels when the window has another format
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  PictureRect area_;
  ScaleTables tables_;
  PictureScaler scaler_;
  std::vector<SDL_Rect> bands_;  // the rows drawn, handed to the desktop
};
