/*
 * Loads the recording asked for, from a file or from the kept rides, and replays it into a track
 * before returning. The replay gets the player's data directory but a scratch folder of its own,
 * which is removed afterwards whether or not a track came out.
 */
#include "host/desktop/ghost_choice.h"

#include <filesystem>
#include <random>

#include "host/core/ghost_replay.h"
#include "host/core/host_options.h"
#include "host/core/input_script.h"
#include "host/core/kept_rides.h"
#include "host/core/printable_text.h"
#include "host/system/regular_file.h"

namespace fs = std::filesystem;

namespace {

std::optional<GhostRecording> ReadGhostFile(const std::string& path, std::string& error) {
  GhostRecording recording;
  recording.name = path;
  std::string reason;
  if (!ReadRegularFile(path, kInputFileLimit, recording.text, reason)) {
    error = "cannot read the ghost " + Printable(path) + ": " + reason;
    return std::nullopt;
  }
  fs::path table(path);
  // Only the last extension is swapped: rides/a.txt looks for its table in rides/a.hi.
  table.replace_extension(".hi");
  std::string ignored;
  if (!ReadRegularFile(table.string(), kHighscoreTableLimit, recording.highscores, ignored)) {
    // A table that cannot be read is no failure: the recording goes on with an empty one, free of
    // anything a broken read left behind.
    recording.highscores.clear();
  }
  return recording;
}

// A folder of the ghost's own below the system's temporary folder.
std::string ScratchFolder() {
  // The random number keeps two running programs from sharing a folder that one of them would
  // delete.
  std::random_device random;
  std::error_code failure;
  const fs::path temporary = fs::temp_directory_path(failure);
  return (temporary / ("die-zepo-ghost-" + std::to_string(random()))).string();
}

}  // namespace

bool ChooseGhost(const std::string& ghost, const pc::Config& player,
                 std::optional<GhostTrack>& track, std::string& error) {
  // Cleared first, so a track from an earlier call does not outlive an early return.
  track.reset();
  if (ghost.empty()) return true;
  const std::optional<GhostRecording> recording = ghost == kBestGhost
                                                      ? BestKeptRide(player.currentDirectory, error)
                                                      : ReadGhostFile(ghost, error);
  if (!recording) return false;
  GhostGame game;
  game.dataDirectory = player.dataDirectory;
  game.scratchDirectory = ScratchFolder();
  track = ReplayGhost(*recording, game, error);
  std::error_code ignored;
  fs::remove_all(game.scratchDirectory, ignored);
  return track.has_value();
}
