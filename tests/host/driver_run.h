// Runs the test PC idle with a FrameDriver at every retrace, as a host would,
// until the driver's frame limit switches it off.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/desktop/frame_driver.h"
#include "support/test_pc.h"

namespace driver_run {

struct Result {
  std::string problems;  // what Finish reported
  uint64_t lastFrame = 0;
};

// afterFrame runs right after the driver began each frame (a window's keys
// arrive there); atPowerOn right after power-on (handlers are hooked there).
inline Result RunDriver(const FrameDriverSetup& setup, const std::filesystem::path& dir,
                        const std::function<void(FrameDriver&, uint64_t)>& afterFrame = {},
                        const std::function<void()>& atPowerOn = {}) {
  FrameDriver driver;
  std::string error;
  EXPECT_TRUE(driver.Open(setup, error)) << error;
  testing_pc::TestHost host;
  host.onRetrace = [&](uint64_t frame, const pc::Screen& screen) {
    driver.BeginFrame(frame, screen);
    if (afterFrame) afterFrame(driver, frame);
  };
  testing_pc::PowerOnTestPc(host, dir);
  try {
    if (atPowerOn) atPowerOn();
    while (true) pc::Idle();
  } catch (const pc::PowerOff&) {
  }
  Result result;
  result.lastFrame = host.lastFrame;
  const bool finished = driver.Finish(result.problems);
  EXPECT_EQ(finished, result.problems.empty());
  return result;
}

}  // namespace driver_run
