// What every host of the desktop does alike, with a window or without: it
// drives the frames through a FrameDriver, the PC's console output goes to
// standard output, and why DOS kept a file of the game directory goes to
// standard error (the game itself stays silent, as it would on a real PC).
#pragma once

#include <string>

#include "host/desktop/frame_driver.h"
#include "platform/pc.h"

class DesktopHost : public pc::Host {
 public:
  // A host stands for one run of the PC: never copied.
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;
  void OnConsoleOutput(char c) override;
  void OnFileKept(const std::string& path, const std::string& reason) override;

 protected:
  explicit DesktopHost(FrameDriver& driver) : driver_(driver) {}
  FrameDriver& driver() { return driver_; }

 private:
  FrameDriver& driver_;
};
