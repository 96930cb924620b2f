/*
 * Forks one child for each ride, with at most setup.jobs alive at once, and gathers each result
 * over a pipe of its own. The parent maps each pid to its ride index and read end, waits for
 * whichever child ends first and reads into the slot of that index, so the order of ending does
 * not matter.
 */
#include "human_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

#include "pipe_reads.h"
#include "ride_plan.h"

namespace {

struct RunningRide {
  size_t index;
  int pipe;
};

// In the child: one ride, reported on the pipe.
[[noreturn]] void RideAndReport(const HumanRunsSetup& setup, size_t index, int pipe) {
  namespace fs = std::filesystem;
  const fs::path gameDir = fs::temp_directory_path() /
                           ("zepo-human-" + std::to_string(getpid()) + "-" + std::to_string(index));
  std::error_code ignored;
  fs::create_directories(gameDir, ignored);
  const RunPlan plan = ToolRunPlan(gameDir.string(), setup.dataParent,
                                   index == 0 ? setup.recordFile : std::string());
  FrameDriver driver;
  std::string error;
  HumanSettings settings = setup.settings;
  settings.seed = setup.settings.seed + static_cast<uint32_t>(index);
  int status = 1;
  if (driver.Open(plan.driver, error)) {
    HumanHost host(driver, settings);
    RunGameOnPc(plan, host);
    const HumanRide& ride = host.Ride();
    // The ride crosses the pipe as raw bytes, so HumanRide must hold no pointers, strings or
    // vectors.
    if (driver.Finish(error) &&
        write(pipe, &ride, sizeof ride) == static_cast<ssize_t>(sizeof ride))
      status = 0;
  }
  fs::remove_all(gameDir, ignored);
  _exit(status);
}

}  // namespace

bool RunHumanRides(const HumanRunsSetup& setup, std::vector<HumanRide>& rides, std::string& error) {
  // Output still buffered at a fork is copied into the child and could be printed twice.
  std::fflush(nullptr);
  rides.assign(static_cast<size_t>(setup.runs), HumanRide{});
  std::map<pid_t, RunningRide> running;
  size_t next = 0;
  bool allReported = true;
  while (next < rides.size() || !running.empty()) {
    while (next < rides.size() && static_cast<int>(running.size()) < setup.jobs) {
      int ends[2];
      if (pipe(ends) != 0) {
        error = "cannot make a pipe";
        return false;
      }
      const pid_t pid = fork();
      if (pid < 0) {
        error = "cannot start a ride";
        return false;
      }
      if (pid == 0) {
        close(ends[0]);
        RideAndReport(setup, next, ends[1]);
      }
      // If the parent kept this end open, ReadWhole would wait forever on a child that died
      // without reporting.
      close(ends[1]);
      running[pid] = RunningRide{next, ends[0]};
      ++next;
    }
    int status = 0;
    // The pipe is read only after its child has ended, so a report must fit the pipe's buffer; a
    // child blocked in write would never end.
    const pid_t done = waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      error = "lost a ride";
      return false;
    }
    auto found = running.find(done);
    if (found == running.end()) continue;
    if (!ReadWhole(found->second.pipe, &rides[found->second.index], sizeof(HumanRide))) {
      allReported = false;
      error = "ride " + std::to_string(found->second.index) + " did not report";
    }
    close(found->second.pipe);
    running.erase(found);
  }
  return allReported;
}
