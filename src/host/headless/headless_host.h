// The host without a window: emulated time runs as fast as the machine
// allows; console output goes to standard output, why a file was kept to
// standard error.
#pragma once

#include <string>

#include "host/desktop/frame_driver.h"
#include "platform/pc.h"

class HeadlessHost : public pc::Host {
 public:
  explicit HeadlessHost(FrameDriver& driver) : driver_(driver) {}
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
  void OnConsoleOutput(char c) override;
  void OnFileKept(const std::string& path, const std::string& reason) override;

 private:
  FrameDriver& driver_;
};
