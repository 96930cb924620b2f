/*
 * Chooses a renderer and draws the picture with it. Show and ReadBack both go through Draw, which
 * calls Fit first when the window's or the picture's size has changed, so that the textures and
 * area_ match before anything is drawn. Show then presents the frame, while ReadBack copies its
 * pixels out without presenting it.
 */
#include "host/sdl/renderer_output.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString(GL_RENDERER)

// A null text becomes an empty string, which DrawsOnTheCpu counts as a CPU renderer.
std::string Lowered(const char* text) {
  std::string lowered = text != nullptr ? text : "";
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// An OpenGL renderer names its rasteriser; Mesa's and others' that run on the
// CPU say so in the name.
bool DrawsOnTheCpu(const SDL_RendererInfo& info) {
  if (std::strcmp(info.name, "software") == 0) return true;
  // Comparing six characters also matches names such as "opengles2". Renderers of other kinds are
  // judged by their flags alone.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  // A renderer that cannot be asked is taken to draw on the CPU, as is one with an empty name
  // below.
  if (getString == nullptr) return true;
  const std::string name = Lowered(reinterpret_cast<const char*>(getString(kGlRenderer)));
  for (const char* cpu : {"llvmpipe", "softpipe", "software", "swrast", "swiftshader"}) {
    if (name.find(cpu) != std::string::npos) return true;
  }
  return name.empty();
}

}  // namespace

SDL_Renderer* CreateHardwareRenderer(SDL_Window* window, bool vsync) {
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  // The flags are read back from the renderer that was made, so the decision rests on what it
  // reports and not on what was requested.
  const bool usable = SDL_GetRendererInfo(renderer, &info) == 0 &&
                      (info.flags & SDL_RENDERER_ACCELERATED) != 0 &&
                      (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && !DrawsOnTheCpu(info);
  if (usable) return renderer;
  SDL_DestroyRenderer(renderer);
  return nullptr;
}

// The textures go first: destroying the renderer frees the textures that belong to it, and their
// pointers would then dangle.
RendererOutput::~RendererOutput() {
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  if (picture_ != nullptr) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
}

// A new output size or picture size: the picture's area and the textures.
bool RendererOutput::Fit(const ScreenPicture& picture) {
  if (SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_) != 0) return false;
  area_ = PictureArea(outputWidth_, outputHeight_);
  // This texture depends on the picture's size alone, so it outlives a mere resize of the window.
  if (picture_ == nullptr || picture.width() != sourceWidth_ || picture.height() != sourceHeight_) {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    sourceWidth_ = picture.width();
    sourceHeight_ = picture.height();
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 sourceWidth_, sourceHeight_);
    if (picture_ == nullptr) return false;
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // Without a stated limit the picture's own size stands in, which holds the factor to 1. With a
  // limit of 4096 a picture 320 wide may grow by at most 4096 / 320 = 12, even if the window would
  // take more.
  const int widest = info.max_texture_width > 0 ? info.max_texture_width : sourceWidth_;
  const int tallest = info.max_texture_height > 0 ? info.max_texture_height : sourceHeight_;
  const int factorX = std::min(SharpScaleFactor(area_.width, sourceWidth_, kLargestSharpFactor),
                               std::max(1, widest / sourceWidth_));
  const int factorY = std::min(SharpScaleFactor(area_.height, sourceHeight_, kLargestSharpFactor),
                               std::max(1, tallest / sourceHeight_));
  // Made anew at each Fit, because its factors follow from the window's area as well as from the
  // picture.
  if (enlarged_ != nullptr) SDL_DestroyTexture(enlarged_);
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                sourceWidth_ * factorX, sourceHeight_ * factorY);
  if (enlarged_ == nullptr) return false;
  SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(enlarged_, SDL_BLENDMODE_NONE);
  return true;
}

bool RendererOutput::Draw(const ScreenPicture& picture, bool whole) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  // A null enlarged_ covers the first drawing, before any Fit has made the textures.
  const bool refit = whole || enlarged_ == nullptr || width != outputWidth_ ||
                     height != outputHeight_ || picture.width() != sourceWidth_ ||
                     picture.height() != sourceHeight_;
  if (refit && !Fit(picture)) return false;
  // The last argument is the length of a row in bytes: 320 pixels of four bytes make 1280.
  SDL_UpdateTexture(picture_, nullptr, picture.pixels(), picture.width() * 4);
  SDL_SetRenderTarget(renderer_, enlarged_);
  SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
  // Back to the window before clearing; otherwise the clear would wipe the enlarged picture just
  // drawn.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  // Clears the whole output to black, which leaves the bars around area_ black once the picture is
  // drawn over it.
  SDL_RenderClear(renderer_);
  const SDL_Rect area{area_.x, area_.y, area_.width, area_.height};
  SDL_RenderCopy(renderer_, enlarged_, nullptr, &area);
  return true;
}

void RendererOutput::Show(const ScreenPicture& picture, bool whole) {
  if (Draw(picture, whole)) SDL_RenderPresent(renderer_);
}

bool RendererOutput::ReadBack(const ScreenPicture& picture, std::vector<uint32_t>& pixels,
                              int& width, int& height) {
  // Drawn again first, since SDL does not promise that the back buffer keeps its contents after a
  // present.
  if (!Draw(picture, false)) return false;
  width = outputWidth_;
  height = outputHeight_;
  pixels.resize(static_cast<size_t>(width) * height);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(),
                              width * 4) == 0;
}
