/*
 * Opens the SDL window with the scale, full screen and frame log options; the present path stays
 * automatic.
 */
#include "host/desktop/window_entry.h"

#include "host/sdl/window_host.h"

WindowOpening OpenWindowHost(const HostOptions& options, FrameDriver& driver) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.fullscreen = options.fullscreen;
  settings.frameLog = options.frameLog;
  return OpenWindow<WindowHost>(driver, settings);
}
