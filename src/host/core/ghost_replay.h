// The ghost's ride, played before the player's PC is switched on. The game
// keeps its state in static records, so one PC runs at a time: the ghost's
// recording is replayed from power-on to its end on a PC of its own, as fast
// as the machine allows (a whole ride takes a few tenths of a second), and
// what a host draws of it is kept frame by frame; the player's PC then
// starts from power-on and the host steps through that track in lockstep
// with the player's ride. The ghost plays in a game folder of its own, on
// the highscore table its ride was played on, so the player's table is
// never read or written by it.
#pragma once

#include <optional>
#include <string>

#include "host/core/ghost_track.h"

struct GhostRecording {
  std::string text;        // the recording, as --record writes it
  std::string name;        // for messages: the file or the ride it came from
  std::string highscores;  // the table it was played on ("" = the game's own)
};

struct GhostGame {
  std::string dataDirectory;     // the folder that holds DATA, the player's build
  std::string scratchDirectory;  // the ghost's game folder, created when missing
};

// The ghost's track, with the game left at power-on for the player. Nothing,
// with the reason, for a recording that is none, was played on another build,
// or holds no ride.
std::optional<GhostTrack> ReplayGhost(const GhostRecording& recording, const GhostGame& game,
                                      std::string& error);
