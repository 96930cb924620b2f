#include "host/desktop/run_plan.h"

#include <vector>

#include "flow/game.h"
#include "host/core/game_build.h"
#include "host/core/game_start.h"
#include "host/core/input_recording.h"
#include "host/core/kept_rides.h"
#include "host/core/printable_text.h"
#include "host/desktop/game_paths.h"
#include "host/desktop/ghost_choice.h"
#include "host/system/player_data_folders.h"
#include "host/system/program_folder.h"
#include "host/system/regular_file.h"

namespace {

// A replay whose recording does not say where its session ended stops, when
// headless, one emulated minute after its last event.
constexpr uint64_t kFramesAfterLastEvent = uint64_t{pc::kFramesPerSecond} * 60;

// Where a replay powers off unless --frames says: where its session ended,
// or for an older recording without an end line, headless, a minute after
// its last event; a window runs on until it is closed.
std::optional<uint64_t> ReplayEnd(const std::string& recording,
                                  const std::vector<InputEvent>& events, bool headless) {
  if (auto end = ReadRecordedEnd(recording)) return end;
  if (!headless) return std::nullopt;
  return (events.empty() ? 0 : events.back().frame) + kFramesAfterLastEvent;
}

// Reads the events of --input or --replay into the plan.
bool ReadInput(const HostOptions& options, RunPlan& plan, pc::DosTime& clock, std::string& error) {
  const bool replay = !options.replayFile.empty();
  const std::string& path = replay ? options.replayFile : options.inputFile;
  if (path.empty()) return true;
  std::string text, reason;
  if (!ReadRegularFile(path, kInputFileLimit, text, reason)) {
    error = "cannot read " + Printable(path) + ": " + reason;
    return false;
  }
  InputScript script = ParseInputScript(text, path);
  if (!script.error.empty()) {
    error = script.error;
    return false;
  }
  plan.driver.script = std::move(script.events);
  if (!replay) return true;
  auto header = ReadRecordingHeader(text);
  if (!header) {
    error =
        Printable(path) + ":1: not a recording (its first line names the clock and the arguments)";
    return false;
  }
  if (!options.clock) clock = header->clock;
  if (!options.gameArgumentsGiven) plan.gameArguments = header->gameArguments;
  plan.driver.expectedTicks = ReadRecordedTicks(text);
  plan.driver.frames = ReplayEnd(text, plan.driver.script, options.headless);
  plan.driver.acceptLiveInput = false;
  return true;
}

// --record, --trace and --shot write only regular files.
bool CheckOutputs(const HostOptions& options, std::string& error) {
  std::vector<std::string> outputs = {options.recordFile, options.traceFile};
  for (const ShotRequest& shot : options.shots) outputs.push_back(shot.path);
  for (const std::string& path : outputs) {
    if (path.empty()) continue;
    const std::string problem = WritableFileProblem(path);
    if (problem.empty()) continue;
    error = "cannot write " + Printable(path) + ": " + problem;
    return false;
  }
  return true;
}

// A session played now keeps its rides that enter the table, with the table
// it began with (which --submit sends with the session too); a replay plays
// one kept already.
void KeepRides(RunPlan& plan) {
  plan.driver.keptRidesFolder = plan.config.currentDirectory;
  std::string reason;
  const std::string table = plan.config.currentDirectory + "/" + HighscoreFileName();
  if (!ReadRegularFile(table, kHighscoreTableLimit, plan.driver.highscoresAtStart, reason)) {
    plan.driver.highscoresAtStart.clear();
  }
}

}  // namespace

bool PlanRun(const HostOptions& options, const pc::DosTime& defaultClock, RunPlan& plan,
             std::string& error) {
  plan = RunPlan{};
  plan.gameArguments = options.gameArguments;
  pc::DosTime clock = options.clock.value_or(defaultClock);
  if (!ReadInput(options, plan, clock, error)) return false;
  if (!CheckOutputs(options, error)) return false;

  GamePathsInput folders;
  folders.gameDirectory = options.gameDirectory;
  folders.programFolder = ProgramFolder();
  const PlayerDataFolders playerFolders = FindPlayerDataFolders();
  folders.xdgDataHome = playerFolders.xdgDataHome;
  folders.home = playerFolders.home;
  folders.appData = playerFolders.appData;
  GamePaths paths = ResolveGamePaths(folders);
  if (!paths.error.empty()) {
    error = paths.error;
    return false;
  }
  plan.warning = paths.warning;
  plan.config.currentDirectory = paths.currentDirectory;
  plan.config.dataDirectory = paths.dataDirectory;
  plan.config.clock = clock;

  if (options.frames) plan.driver.frames = options.frames;
  plan.driver.shots = options.shots;
  plan.driver.traceFile = options.traceFile;
  plan.driver.recordFile = options.recordFile;
  plan.driver.recordingHeader =
      RecordingHeader{clock, plan.gameArguments, CurrentBuild(plan.config.dataDirectory)};
  if (options.replayFile.empty()) KeepRides(plan);
  return ChooseGhost(options.ghost, plan.config, plan.driver.ghost, error);
}

int RunGameOnPc(const RunPlan& plan, pc::Host& host) {
  return StartGame(plan.config, plan.gameArguments, host);
}
