#include "host/sdl/window_manager.h"

// Desktops other than X11 always have a compositor that places windows.
bool HasWindowManager(SDL_Window*) { return true; }
