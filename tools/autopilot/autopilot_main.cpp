// zepo_autopilot: rides the real game from power-on to the finish, searching
// the steering frame by frame, and writes the ride as a replay.
//
//   zepo_autopilot [--data DIR] [--out FILE] [--profile FILE] [--chunk N] [--depth N]
//                  [--horizon N]
//   zepo_autopilot --human REACTION,INTERVAL [--runs N] [--seed N] [--jobs N]
//                  [--table FILE] [--level FILE] [--data DIR]
//
// DIR holds the game's DATA folder (default: the build tree the tool was built
// in). The replay is the whole program's input from power-on; play it with
// die-zepo --replay FILE. With --profile the ride's difficulty profile, how many
// steering plans survived in every stretch of 50 map rows, goes to FILE as a
// Markdown table.
//
// With --human it rides as a person would instead (human_host.h): REACTION
// seconds from seeing to steering, a decision at most every INTERVAL seconds,
// short taps with small errors of timing from a seeded random source. It rides
// N times (seeds N, N+1, ...), JOBS at once, prints how far each ride got and
// how many papers it delivered, and the share of the rides that get through
// each section of the level (FILE, the level's source), also to --table FILE.
// --out records the first of them.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "autopilot_host.h"
#include "host/desktop/frame_driver.h"
#include "host/desktop/run_plan.h"
#include "human_runs.h"
#include "ride/ride_outcome.h"
#include "ride_plan.h"
#include "road_sections.h"

namespace {

struct Options {
  std::string dataParent = ZEPO_BUILD_DIR;
  std::string out = "perfect-ride.rec";
  std::string profile;  // where the difficulty profile goes; empty: nowhere
  SearchSettings search;
  bool outGiven = false;
  bool human = false;
  HumanRunsSetup humanRuns;
  std::string table;  // where the human model's table goes; empty: nowhere
  std::string level = ZEPO_LEVEL_SOURCE;
};

int Usage() {
  std::fprintf(stderr,
               "usage: zepo_autopilot [--data DIR] [--out FILE] [--profile FILE] [--chunk N] "
               "[--depth N] [--horizon N]\n"
               "       zepo_autopilot --human REACTION,INTERVAL [--runs N] [--seed N] [--jobs N] "
               "[--table FILE] [--level FILE] [--data DIR]\n");
  return 2;
}

// Takes a whole decimal number from low to high, both included. On failure value keeps what it
// held, so a default survives.
bool ParseNumber(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  long parsed = std::strtol(text, &end, 10);
  // No digits at all leaves end at text, and "12x" leaves it at the x; both are refused. A number
  // too large for long comes back as the type's limit and so fails the range test.
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

// "0.3,0.35": seconds, each above 0 and below 5.
bool ParseHuman(const char* text, HumanSettings& settings) {
  char* end = nullptr;
  const double reaction = std::strtod(text, &end);
  if (end == text || *end != ',') return false;
  const char* second = end + 1;
  const double interval = std::strtod(second, &end);
  if (end == second || *end != '\0') return false;
  if (!(reaction >= 0 && reaction < 5 && interval > 0 && interval < 5)) return false;
  settings.reaction = reaction;
  settings.interval = interval;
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
      options.outGiven = true;
    } else if (std::strcmp(option, "--profile") == 0) {
      options.profile = value;
    } else if (std::strcmp(option, "--chunk") == 0) {
      if (!ParseNumber(value, 1, 70, options.search.chunkFrames)) return false;
    } else if (std::strcmp(option, "--depth") == 0) {
      if (!ParseNumber(value, 1, 6, options.search.depth)) return false;
    } else if (std::strcmp(option, "--horizon") == 0) {
      if (!ParseNumber(value, 8, 2000, options.search.horizon)) return false;
    } else if (std::strcmp(option, "--human") == 0) {
      if (!ParseHuman(value, options.humanRuns.settings)) return false;
      options.human = true;
    } else if (std::strcmp(option, "--runs") == 0) {
      if (!ParseNumber(value, 1, 100000, options.humanRuns.runs)) return false;
    } else if (std::strcmp(option, "--seed") == 0) {
      int seed = 0;
      if (!ParseNumber(value, 0, 1000000000, seed)) return false;
      options.humanRuns.settings.seed = static_cast<uint32_t>(seed);
    } else if (std::strcmp(option, "--jobs") == 0) {
      if (!ParseNumber(value, 1, 64, options.humanRuns.jobs)) return false;
    } else if (std::strcmp(option, "--table") == 0) {
      options.table = value;
    } else if (std::strcmp(option, "--level") == 0) {
      options.level = value;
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

void PrintReport(const RideReport& report) {
  if (report.finished) {
    std::printf("finished: %d deliveries, score %d\n", report.deliveries, ReportScore(report));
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

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int RideAsAPerson(Options& options) {
  std::ifstream levelFile(options.level);
  std::stringstream level;
  level << levelFile.rdbuf();
  const std::vector<RoadSection> sections = ReadRoadSections(level.str());
  if (!levelFile || sections.empty()) {
    std::fprintf(stderr, "zepo_autopilot: no sections in %s\n", options.level.c_str());
    return 1;
  }
  options.humanRuns.dataParent = options.dataParent;
  options.humanRuns.recordFile = options.outGiven ? options.out : std::string();
  std::vector<HumanRide> rides;
  std::string error;
  if (!RunHumanRides(options.humanRuns, rides, error)) {
    std::fprintf(stderr, "zepo_autopilot: %s\n", error.c_str());
    return 1;
  }
  const HumanSettings& settings = options.humanRuns.settings;
  std::vector<double> seconds, papers, progress;
  int finished = 0;
  for (size_t i = 0; i < rides.size(); ++i) {
    const HumanRide& ride = rides[i];
    std::string where = "the finish";
    if (!ride.finished) {
      where = "row " + std::to_string(ride.furthestRow);
      for (const RoadSection& section : sections) {
        if (ride.furthestRow >= section.first && ride.furthestRow <= section.last) {
          where += " (" + section.name + ")";
        }
      }
    }
    std::printf("seed %u: %s after %.1f s, progress %d, %d papers\n",
                settings.seed + static_cast<uint32_t>(i), where.c_str(), ride.seconds,
                ride.progress, ride.deliveries);
    finished += ride.finished;
    seconds.push_back(ride.seconds);
    papers.push_back(ride.deliveries);
    progress.push_back(ride.progress);
  }
  char summary[256];
  std::snprintf(summary, sizeof summary,
                "Human model, reaction %.2f s, a decision every %.2f s: %zu rides, %d finished "
                "(%.0f %%); median %.1f s, progress %.0f, %.0f papers.\n\n",
                settings.reaction, settings.interval, rides.size(), finished,
                100.0 * finished / static_cast<double>(rides.size()), Median(seconds),
                Median(progress), Median(papers));
  const std::string table = std::string(summary) + PassTable(sections, rides);
  std::printf("\n%s", table.c_str());
  if (!options.table.empty() && !WriteText(options.table, table)) {
    std::fprintf(stderr, "zepo_autopilot: cannot write %s\n", options.table.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) return Usage();
  if (!std::filesystem::is_directory(std::filesystem::path(options.dataParent) / "DATA")) {
    std::fprintf(stderr, "zepo_autopilot: %s holds no DATA folder\n", options.dataParent.c_str());
    return 2;
  }
  if (options.human) return RideAsAPerson(options);

  namespace fs = std::filesystem;
  const fs::path gameDir =
      fs::temp_directory_path() / ("zepo-autopilot-" + std::to_string(getpid()));
  fs::remove_all(gameDir);
  fs::create_directories(gameDir);

  const RunPlan plan = ToolRunPlan(gameDir.string(), options.dataParent, options.out);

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
  if (!options.profile.empty() && !WriteText(options.profile, host.Report().profile.Table())) {
    std::fprintf(stderr, "zepo_autopilot: cannot write %s\n", options.profile.c_str());
    return 1;
  }
  return host.Report().finished ? 0 : 1;
}
