/*
 * Turns a recording into a ghost to ride against, and keeps rides that enter the table.
 * LoadWebGhost picks the source by its setting, replays the recording into a track and hands any
 * step's error to the page. WebRideKeeper is fed a snapshot per frame and stores the session's
 * recording together with its start table.
 */
#include "web_ghost.h"

#include <emscripten/emscripten.h>

#include <fstream>
#include <sstream>

#include "host/core/ghost_replay.h"
#include "host/core/host_options.h"
#include "web_files.h"
#include "web_recording.h"

namespace {

constexpr const char* kGhostGameFolder = "/tmp/ghost-game";
constexpr const char* kDataFolder = "/game";

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<GhostRecording> FetchedRecording(const std::string& path, std::string& error) {
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) {
    error = "the ghost's recording did not arrive";
    return std::nullopt;
  }
  // A missing start table becomes an empty one, whereas a missing recording is an error.
  return GhostRecording{*text, path, ReadWhole(path + ".hi").value_or("")};
}

void Refuse(const std::string& error) {
  // The && makes this do nothing on a page that has not set the hook.
  EM_ASM({ Module.zepoGhostRefused&& Module.zepoGhostRefused(UTF8ToString($0)); }, error.c_str());
}

}  // namespace

std::optional<GhostRider> LoadWebGhost(const std::string& setting) {
  // No ghost was asked for, so the page is told of no refusal.
  if (setting.empty()) return std::nullopt;
  std::string error;
  const std::optional<GhostRecording> recording = setting == kBestGhost
                                                      ? BestKeptRide(kPersistentFolder, error)
                                                      : FetchedRecording(setting, error);
  std::optional<GhostTrack> track;
  // Skipped without a recording, so error still holds the reason from the step before.
  if (recording) track = ReplayGhost(*recording, GhostGame{kDataFolder, kGhostGameFolder}, error);
  if (!track) {
    Refuse(error);
    return std::nullopt;
  }
  return GhostRider(std::move(*track));
}

void WebRideKeeper::Watch(uint64_t frame, const GameSnapshot& game) {
  if (!entry_.Entered(game)) return;
  std::string error;
  if (KeepRide(kPersistentFolder, entry_.score(), frame, WebSessionRecording(),
               WebSessionStartTable(), error)) {
    // What is written under the persistent folder needs a sync to reach the browser's storage.
    EM_ASM({ Module.zepoSyncFiles(); });
  } else {
    // A ride that could not be kept is logged and the game goes on.
    EM_ASM({ console.error(UTF8ToString($0)); }, error.c_str());
  }
}
