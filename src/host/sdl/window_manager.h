// What the desktop does with the window beyond SDL's view of it.
//
// Whether a window manager looks after the desktop's windows: without one (a
// bare X server, a kiosk) nobody answers a request for full screen, so the
// window host covers the display with a borderless window of its own.
//
// Whether the window was destroyed from outside (a tool, a session closing
// it): the desktop then refuses every request about it, which is no reason to
// end the program with an error; the window host switches the PC off instead.
#pragma once

#include <SDL.h>

bool HasWindowManager(SDL_Window* window);

// From now on, the desktop's word that window was destroyed comes as an
// SDL_SYSWMEVENT, and a refused request about a window that no longer exists
// is noted rather than fatal.
void WatchForLostWindow(SDL_Window* window);
// Whether the window was lost, by a refused request or by message.
bool WindowLost(const SDL_SysWMmsg* message = nullptr);
