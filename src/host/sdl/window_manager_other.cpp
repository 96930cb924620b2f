#include "host/sdl/window_manager.h"

// Desktops other than X11 always have a compositor that places windows, and
// tell SDL when a window goes.
bool HasWindowManager(SDL_Window*) { return true; }

void WatchForLostWindow(SDL_Window*) {}

bool WindowLost(const SDL_SysWMmsg*) { return false; }
