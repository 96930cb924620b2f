// From the command line to a run: the input to deliver, the files to write,
// the PC's configuration and the game's arguments.
#pragma once

#include <string>
#include <vector>

#include "host/core/host_options.h"
#include "host/desktop/frame_driver.h"
#include "platform/pc.h"

struct RunPlan {
  FrameDriverSetup driver;
  pc::Config config;
  std::vector<std::string> gameArguments;
  std::string warning;  // shown on standard error, the run goes on
};

// Reads the input script or the replay (whose clock and game arguments apply
// unless the command line gives its own) and finds the game's files.
// defaultClock is the time of day when neither names one. False with a
// message when a file cannot be read or is malformed.
bool PlanRun(const HostOptions& options, const pc::DosTime& defaultClock, RunPlan& plan,
             std::string& error);

// Powers the PC on and runs the game until it returns to DOS or the PC is
// switched off. Returns the game's exit code.
int RunGameOnPc(const RunPlan& plan, pc::Host& host);
