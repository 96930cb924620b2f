// zepo_autopilot: rides the real game from power-on to the finish, searching
// the steering frame by frame, and writes the ride as a replay.
//
//   zepo_autopilot [--data DIR] [--out FILE] [--profile FILE] [--chunk N] [--depth N]
//                  [--horizon N]
//
// DIR holds the game's DATA folder (default: the build tree the tool was built
// in). The replay is the whole program's input from power-on; play it with
// die-zepo --replay FILE. With --profile the ride's difficulty profile, how many
// steering plans survived in every stretch of 50 map rows, goes to FILE as a
// Markdown table.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "autopilot_host.h"
#include "ride/ride_outcome.h"
#include "host/desktop/frame_driver.h"
#include "host/core/game_build.h"
#include "host/desktop/run_plan.h"

namespace {

struct Options {
  std::string dataParent = ZEPO_BUILD_DIR;
  std::string out = "perfect-ride.rec";
  std::string profile;  // where the difficulty profile goes; empty: nowhere
  SearchSettings search;
};

int Usage() {
  std::fprintf(stderr,
               "usage: zepo_autopilot [--data DIR] [--out FILE] [--profile FILE] [--chunk N] "
               "[--depth N] [--horizon N]\n");
  return 2;
}

bool ParseNumber(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i += 2) {
    if (i + 1 >= argc) return false;
    const char* option = argv[i];
    const char* value = argv[i + 1];
    if (std::strcmp(option, "--data") == 0) {
      options.dataParent = value;
    } else if (std::strcmp(option, "--out") == 0) {
      options.out = value;
    } else if (std::strcmp(option, "--profile") == 0) {
      options.profile = value;
    } else if (std::strcmp(option, "--chunk") == 0) {
      if (!ParseNumber(value, 1, 70, options.search.chunkFrames)) return false;
    } else if (std::strcmp(option, "--depth") == 0) {
      if (!ParseNumber(value, 1, 6, options.search.depth)) return false;
    } else if (std::strcmp(option, "--horizon") == 0) {
      if (!ParseNumber(value, 8, 2000, options.search.horizon)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// The score the game gives the ride (the report counts in ints, the game in words).
int ReportScore(const RideReport& report) {
  return RideScore(static_cast<int16_t>(report.deliveries), static_cast<int16_t>(report.progress));
}

void AppendSummary(const std::string& path, const RideReport& report) {
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) return;
  std::fprintf(file, "# autopilot %s deliveries %d progress %d score %d\n",
               report.finished ? "finished" : "crashed", report.deliveries, report.progress,
               ReportScore(report));
  std::fprintf(file, "# closest approach %d px at row %u frame %llu\n", report.closestApproach,
               report.closestRow, static_cast<unsigned long long>(report.closestFrame));
  std::fclose(file);
}

bool WriteProfile(const std::string& path, const RideReport& report) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const std::string table = report.profile.Table();
  const bool written = std::fwrite(table.data(), 1, table.size(), file) == table.size();
  return std::fclose(file) == 0 && written;
}

void PrintReport(const RideReport& report) {
  if (report.finished) {
    std::printf("finished: %d deliveries, score %d\n", report.deliveries,
                ReportScore(report));
  } else {
    std::printf("no steering passes: crashed at row %u, frame %llu (progress %d, %d deliveries)\n",
                report.crashRow, static_cast<unsigned long long>(report.crashFrame),
                report.progress, report.deliveries);
  }
  std::printf("closest approach to an obstacle: %d px at row %u, frame %llu\n",
              report.closestApproach, report.closestRow,
              static_cast<unsigned long long>(report.closestFrame));
  std::printf("hardest stretches (plans of the search that passed):\n");
  for (const auto& stretch : report.hardest) {
    std::printf("  row %u, frame %llu: %d\n", stretch.row,
                static_cast<unsigned long long>(stretch.frame), stretch.passingPlans);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();

  namespace fs = std::filesystem;
  const fs::path gameDir = fs::temp_directory_path() / ("zepo-autopilot-" + std::to_string(getpid()));
  fs::remove_all(gameDir);
  fs::create_directories(gameDir);

  RunPlan plan;
  plan.config.currentDirectory = gameDir.string();
  plan.config.dataDirectory = options.dataParent;
  plan.driver.recordFile = options.out;
  plan.driver.recordingHeader =
      RecordingHeader{plan.config.clock, {}, CurrentBuild(plan.config.dataDirectory)};

  FrameDriver driver;
  std::string error;
  if (!driver.Open(plan.driver, error)) {
    std::fprintf(stderr, "zepo_autopilot: %s\n", error.c_str());
    return 1;
  }
  AutopilotHost host(driver, options.search);
  RunGameOnPc(plan, host);
  if (!driver.Finish(error)) {
    std::fprintf(stderr, "zepo_autopilot: %s", error.c_str());
    return 1;
  }
  fs::remove_all(gameDir);
  AppendSummary(options.out, host.Report());
  PrintReport(host.Report());
  if (!options.profile.empty() && !WriteProfile(options.profile, host.Report())) {
    std::fprintf(stderr, "zepo_autopilot: cannot write %s\n", options.profile.c_str());
    return 1;
  }
  return host.Report().finished ? 0 : 1;
}
