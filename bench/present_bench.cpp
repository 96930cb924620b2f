// What showing one frame in a window costs: the PC's picture converted into
// the window's layout, scaled sharply into the window's pixels and handed to
// the desktop, at the size the window opens with (960 x 720) and in full
// screen on a 4K display (3840 x 2160, the picture 2880 x 2160). Every frame
// differs from the last, as while riding. Under a desktop (DISPLAY set) the
// frame goes to a real window; elsewhere to SDL's dummy video driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "host/core/screen_picture.h"
#include "host/sdl/window_pixels_output.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t kLineOffset = 82;

struct Picture {
  Picture() {
    for (auto& plane : planes) plane.assign(65536, 0);
    for (int i = 0; i < 768; ++i) dac[i] = static_cast<uint8_t>(i * 5 % 64);
    for (int plane = 0; plane < 4; ++plane) {
      for (size_t i = 0; i < planes[plane].size(); ++i) {
        planes[plane][i] = static_cast<uint8_t>(i * 4 + plane + i / kLineOffset);
      }
    }
  }
  // The road scrolled by one line: a new start address and version.
  pc::Screen Next() {
    pc::Screen screen{};
    screen.startAddress = static_cast<uint16_t>(frame % 64 * kLineOffset);
    screen.lineOffset = kLineOffset;
    screen.mode = 0x13;
    for (int i = 0; i < 4; ++i) screen.planes[i] = planes[i].data();
    screen.dac = dac.data();
    screen.version = ++frame;
    screen.width = pc::kGraphicsPictureWidth;
    screen.height = pc::kGraphicsPictureHeight;
    return screen;
  }
  std::array<std::vector<uint8_t>, 4> planes;
  std::array<uint8_t, 768> dac{};
  uint64_t frame = 0;
};

void BM_PresentFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("present bench", 0, 0, static_cast<int>(state.range(0)),
                                        static_cast<int>(state.range(1)), SDL_WINDOW_BORDERLESS);
  if (window == nullptr) {
    state.SkipWithError(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  {
    WindowPixelsOutput output(window);
    ScreenPicture picture;
    Picture pc;
    picture.Take(pc.Next(), output.Layout());
    output.Show(picture, true);
    for (auto _ : state) {
      picture.Take(pc.Next(), output.Layout());
      output.Show(picture, false);
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PresentFrame)->Args({960, 720})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
