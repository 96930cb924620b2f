// A build without a window host (no SDL on this system): the program runs
// headless only and says so when a window is asked for.
#include "host/desktop/window_entry.h"

WindowOpening OpenWindowHost(const HostOptions& /*options*/, FrameDriver& /*driver*/) {
  WindowOpening opening;
  opening.built = false;
  return opening;
}
