// The rides that entered the local highscore table, kept beside it so that
// the best can be ridden against: in the folder FAHRTEN next to DIE_ZEPO.HI,
// each as the session's recording up to that ride (SCORE-FRAME.rec, the score
// in five digits, the frame its table entry was done) and the table the
// session began with (SCORE-FRAME.hi), which its replay needs to take the
// same way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flow/game.h"
#include "host/core/ghost_replay.h"

constexpr const char* kKeptRidesFolder = "FAHRTEN";
// The most of a highscore table the host reads: far more than the game's own file.
constexpr uint64_t kHighscoreTableLimit = 4096;

// Sees, from the game's screens, the frame at which a ride has entered the
// table: its name entry has been left.
class TableEntryWatch {
 public:
  // True once for each ride, at the frame its name entry ends.
  bool Entered(const GameSnapshot& game);
  uint16_t score() const { return score_; }

 private:
  GameScreen was_ = GameScreen::kBanner;
  uint16_t score_ = 0;
};

// Writes the ride's two files into gameFolder/FAHRTEN (created when missing),
// each to a temporary file first, then renamed. False with the reason.
bool KeepRide(const std::string& gameFolder, uint16_t score, uint64_t frame,
              const std::string& recording, const std::string& highscoresAtStart,
              std::string& error);

// The kept ride of the highest score (the earliest of equal ones), read.
std::optional<GhostRecording> BestKeptRide(const std::string& gameFolder, std::string& error);
