#include "host/sdl/window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

bool lost = false;
Display* watchedDisplay = nullptr;
Window watched = 0;
XErrorHandler previousHandler = nullptr;

int NoteLostWindow(Display* display, XErrorEvent* error) {
  // A window that went is no reason to stop: ours, or the frame a window
  // manager had put around it, that SDL still asks about.
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    if (error->resourceid == watched) lost = true;
    return 0;
  }
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

// A window manager that follows the desktop conventions names its check
// window on the root window; on other desktops the compositor is always there.
bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &left, &value);
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (value != nullptr) XFree(value);
  return found;
}

void WatchForLostWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  lost = false;
  watchedDisplay = info.info.x11.display;
  watched = info.info.x11.window;
  // Word of windows destroyed before (SDL makes a window anew for a renderer)
  // may name the same number as this one.
  SDL_FlushEvent(SDL_SYSWMEVENT);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  XErrorHandler previous = XSetErrorHandler(NoteLostWindow);
  if (previous != NoteLostWindow) previousHandler = previous;
}

bool WindowLost(const SDL_SysWMmsg* message) {
  if (message != nullptr && message->subsystem == SDL_SYSWM_X11) {
    const XEvent& event = message->msg.x11.event;
    // Word from an earlier connection to the desktop may name a window of
    // the same number.
    if (event.type == DestroyNotify && event.xany.display == watchedDisplay &&
        event.xdestroywindow.window == watched) {
      lost = true;
    }
  }
  return lost;
}
