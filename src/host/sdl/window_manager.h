// Whether a window manager looks after the desktop's windows. Without one
// (a bare X server, a kiosk) nobody answers a request for full screen, so the
// window host covers the display with a borderless window of its own.
#pragma once

#include <SDL.h>

bool HasWindowManager(SDL_Window* window);
