// What POST /api/rides takes, checked before anything is stored:
//   {"name": "Anna", "recording": "# die-zepo recording clock ...", "highscores": "hex"}
// The name may be left out (or empty): the name typed in the game's own name
// entry is taken then. "highscores" is optional: the highscore file the
// session started with, so that a session of several rides replays on the
// table the player had. A claimed score or anything else in the body is
// never read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "flow/game.h"
#include "host/core/game_build.h"
#include "server/ride_store.h"

constexpr size_t kLargestRecording = 1u << 20;  // bytes
constexpr size_t kLargestRequest = 4u << 20;    // bytes, escapes and all
constexpr size_t kLargestHighscoreFile = 184;   // bytes, the game's table
constexpr size_t kLongestRideName = sizeof(GameSnapshot::typedName) - 1;

struct SubmissionCheck {
  std::optional<NewRide> ride;  // address left empty
  int status = 0;               // the HTTP status of a refusal
  std::string error;
};

// The game's rules for a name: 1 to 20 characters, blank - . A-Z a-z, not
// only blanks.
bool IsRideName(const std::string& name);

SubmissionCheck CheckSubmission(const std::string& body, const GameBuild& build);

// "1.0.0 data 5d1f0c2a9b8e7d64"
std::string DescribeBuild(const GameBuild& build);
