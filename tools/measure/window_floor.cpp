// The least a window host can cost: a window whose 4:3 picture area has
// every pixel written anew and handed to the desktop 70 times a second, as a
// picture that changes completely at every retrace must be, with nothing
// computed; written past the caches where the processor can, as the game
// writes its window. What the game's window costs beyond this is its own
// work; what this costs is the desktop's price for a picture of that size.
//   window_floor WIDTH HEIGHT [--fullscreen]
#include <SDL.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr long kFrameNanos = 1000000000L / 70;
constexpr long kSecondNanos = 1000000000L;

// The largest 4:3 area in the middle of the window.
SDL_Rect PictureArea(const SDL_Surface* surface) {
  int width = surface->w;
  int height = width * 3 / 4;
  if (height > surface->h) {
    height = surface->h;
    width = height * 4 / 3;
  }
  return SDL_Rect{(surface->w - width) / 2, (surface->h - height) / 2, width, height};
}

void FillWithChanging(SDL_Surface* surface, const SDL_Rect& area, uint32_t frame) {
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    const uint32_t pixel = (frame * 2654435761u) ^ static_cast<uint32_t>(y);
    int x = area.x;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    for (; x < area.x + area.w && reinterpret_cast<uintptr_t>(row + x) % 16 != 0; ++x)
      row[x] = pixel;
    for (; x + 4 <= area.x + area.w; x += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < area.x + area.w; ++x) row[x] = pixel;
  }
#if defined(__SSE2__)
  _mm_sfence();
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_floor WIDTH HEIGHT [--fullscreen]\n");
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  const bool fullscreen = argc > 3 && std::strcmp(argv[3], "--fullscreen") == 0;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own pixels, as the game's
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("window floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                       height, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (window == nullptr) {
    std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
    return 1;
  }
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  for (uint32_t frame = 0;; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface != nullptr && surface->format->BytesPerPixel == 4 &&
        SDL_LockSurface(surface) == 0) {
      const SDL_Rect area = PictureArea(surface);
      FillWithChanging(surface, area, frame);
      SDL_UnlockSurface(surface);
      SDL_UpdateWindowSurfaceRects(window, &area, 1);
    }
    due.tv_nsec += kFrameNanos;
    if (due.tv_nsec >= kSecondNanos) {
      due.tv_nsec -= kSecondNanos;
      due.tv_sec += 1;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
  }
}
