// The one entry the program takes of a window host: each window host defines
// it (the SDL window on Linux, the Win32 window on Windows) and the build
// links the one it has, or the program's answer that there is none.
#pragma once

#include <memory>
#include <string>

#include "host/core/host_options.h"
#include "host/desktop/frame_driver.h"
#include "platform/pc.h"

struct WindowOpening {
  std::unique_ptr<pc::Host> host;  // the open window, none when it could not open
  std::string error;               // why not
  bool built = true;               // false: this build has no window host
};

// Opens the window the options ask for (scale, full screen, frame log), fed
// by driver.
WindowOpening OpenWindowHost(const HostOptions& options, FrameDriver& driver);

// How an entry opens its host: a Window made from driver and settings, kept
// when it opens.
template <class Window, class Settings>
WindowOpening OpenWindow(FrameDriver& driver, const Settings& settings) {
  auto window = std::make_unique<Window>(driver, settings);
  WindowOpening opening;
  if (window->Open(opening.error)) opening.host = std::move(window);
  return opening;
}
