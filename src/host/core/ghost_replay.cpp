#include "host/core/ghost_replay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/core/game_build.h"
#include "host/core/game_start.h"
#include "host/core/input_delivery.h"
#include "host/core/input_recording.h"
#include "host/core/printable_text.h"
#include "host/core/scripted_input.h"

namespace {

// After its last input a recording still runs this long for its ride to end
// and show its score; a ride that rides on without input ends long before.
constexpr uint64_t kFramesAfterLastEvent = uint64_t{pc::kFramesPerSecond} * 60 * 5;
// A ghost is replayed before the game starts: half an hour of play at most,
// a few seconds of the machine's time.
constexpr uint64_t kLongestGhostFrames = uint64_t{pc::kFramesPerSecond} * 60 * 30;

// Plays the recording's events as their frames begin and keeps the ride.
class GhostHost : public pc::Host {
 public:
  GhostHost(std::vector<InputEvent> events, GhostTrackRecorder& recorder)
      : lastEvent_(events.empty() ? 0 : events.back().frame),
        script_(std::move(events)),
        recorder_(recorder) {}

  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    recorder_.Watch(SnapshotGame(), screen);
    const bool inputOver = frame > lastEvent_;
    if (inputOver && (frame > lastEvent_ + kFramesAfterLastEvent ||
                      (recorder_.HasScoredRide() && !recorder_.Busy()))) {
      pc::SwitchOff();
      return;
    }
    script_.DeliverDue(frame, [frame](InputEvent event) {
      event.frame = frame;
      DeliverInputEvent(event);
    });
  }
  void OnConsoleOutput(char) override {}

 private:
  uint64_t lastEvent_;
  ScriptedInput script_;
  GhostTrackRecorder& recorder_;
};

std::string BuildName(const GameBuild& build) {
  return build.programVersion + ", data " + build.dataHash;
}

// The ghost's folder holds the table its ride was played on, or none.
bool PrepareScratchFolder(const GhostRecording& recording, const GhostGame& game,
                          std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(game.scratchDirectory, failure);
  const std::filesystem::path table =
      std::filesystem::path(game.scratchDirectory) / HighscoreFileName();
  std::filesystem::remove(table, failure);
  if (recording.highscores.empty()) return true;
  std::ofstream out(table, std::ios::binary);
  out << recording.highscores;
  out.close();
  if (out) return true;
  error = "cannot prepare the ghost's game folder " + Printable(game.scratchDirectory);
  return false;
}

}  // namespace

std::optional<GhostTrack> ReplayGhost(const GhostRecording& recording, const GhostGame& game,
                                      std::string& error) {
  const std::string name = Printable(recording.name);
  const std::optional<RecordingHeader> header = ReadRecordingHeader(recording.text);
  if (!header) {
    error = name + ":1: not a recording (its first line names the clock and the arguments)";
    return std::nullopt;
  }
  const GameBuild build = CurrentBuild(game.dataDirectory);
  if (header->build && *header->build != build) {
    error = "the ghost " + name + " was ridden on another build of the game (" +
            BuildName(*header->build) + "; this is " + BuildName(build) +
            "): it would not ride the same way here";
    return std::nullopt;
  }
  InputScript script = ParseInputScript(recording.text, recording.name);
  if (!script.error.empty()) {
    error = script.error;
    return std::nullopt;
  }
  if (!script.events.empty() && script.events.back().frame >= kLongestGhostFrames) {
    error = "the ghost " + name + " is longer than the half hour a ghost is replayed";
    return std::nullopt;
  }
  if (!PrepareScratchFolder(recording, game, error)) return std::nullopt;

  GhostTrackRecorder recorder;
  GhostHost host(std::move(script.events), recorder);
  pc::Config config;
  config.currentDirectory = game.scratchDirectory;
  config.dataDirectory = game.dataDirectory;
  config.clock = header->clock;
  StartGame(config, header->gameArguments, host);
  ResetGame();
  std::optional<GhostTrack> track = recorder.Take();
  if (!track) error = "the ghost " + name + " holds no ride";
  return track;
}
