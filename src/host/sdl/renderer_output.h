// The picture drawn by the desktop's renderer: the PC's picture goes into a
// streaming texture, is enlarged to the sharp multiple into a render target
// without filtering, and that target is drawn into the window's 4:3 area
// with linear filtering. On a GPU this costs the CPU one upload of the small
// picture a frame; a software rasteriser would do the same work slower than
// the CPU scaler, so it is not taken.
#pragma once

#include <SDL.h>

#include "host/desktop/window_geometry.h"
#include "host/sdl/picture_output.h"

// A renderer for window that draws on a GPU (not a software rasteriser) and
// has render targets, presenting in step with the display when vsync is
// set; nullptr when the desktop has none.
SDL_Renderer* CreateHardwareRenderer(SDL_Window* window, bool vsync);

class RendererOutput : public PictureOutput {
 public:
  // Takes over renderer (any renderer with render targets).
  explicit RendererOutput(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RendererOutput() override;
  RendererOutput(const RendererOutput&) = delete;
  RendererOutput& operator=(const RendererOutput&) = delete;

  PixelLayout Layout() override { return PixelLayout{16, 8, 0}; }  // ARGB8888
  void Show(const ScreenPicture& picture, bool whole) override;
  bool ReadBack(const ScreenPicture& picture, std::vector<uint32_t>& pixels, int& width,
                int& height) override;

 private:
  bool Fit(const ScreenPicture& picture);
  bool Draw(const ScreenPicture& picture, bool whole);

  SDL_Renderer* renderer_;
  SDL_Texture* picture_ = nullptr;   // the PC's picture
  SDL_Texture* enlarged_ = nullptr;  // at the sharp multiple
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  int sourceWidth_ = 0;
  int sourceHeight_ = 0;
  PictureRect area_;
};
