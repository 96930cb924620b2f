// The host without a window: emulated time runs as fast as the machine
// allows; console output goes to standard output, why a file was kept to
// standard error.
#pragma once

#include "host/desktop/desktop_host.h"

class HeadlessHost : public DesktopHost {
 public:
  explicit HeadlessHost(FrameDriver& driver) : DesktopHost(driver) {}
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
};
