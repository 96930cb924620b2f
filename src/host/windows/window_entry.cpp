/*
 * Turns the host options into window settings and opens a WindowHost on the driver.
 */
#include "host/desktop/window_entry.h"

#include "host/windows/window_host.h"

WindowOpening OpenWindowHost(const HostOptions& options, FrameDriver& driver) {
  WindowSettings settings;
  settings.scale = options.scale;
  settings.fullscreen = options.fullscreen;
  return OpenWindow<WindowHost>(driver, settings);
}
