// What every whole game must show, whatever the player pressed: read from the
// trace of a headless run and from the highscore file it left. Each check
// returns the faults it found, one sentence each; none means the game held up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "e2e/game_run.h"

namespace soak {

// One stretch of trace lines showing the same screen.
struct ScreenStretch {
  std::string screen;
  size_t first = 0;  // trace line indices
  size_t last = 0;
};

std::vector<ScreenStretch> ScreenStretches(const std::vector<testing_trace::TraceLine>& trace);

// Frames numbered 0, 1, 2 ... and either all `frames` of them or ending on
// the exit screen.
std::vector<std::string> TraceLengthFaults(const std::vector<testing_trace::TraceLine>& trace,
                                           uint64_t frames);

// Screens follow each other only as the attract cycle and the ride's end
// sequence lead from one to the next, and a ride ends the way its next screen
// says: Esc back to the title, a collision to the crash screen, the finish
// straight to the result.
std::vector<std::string> ScreenOrderFaults(const std::vector<testing_trace::TraceLine>& trace);

// The 184 bytes of DIE_ZEPO.HI: eight entries of a name ended by a zero within
// 21 bytes, of the characters the name entry takes, and a score, best first.
// An empty name belongs to an empty place, with score 0.
std::vector<std::string> HighscoreFileFaults(const std::string& bytes);

// The scores the table must hold after this game, started without a table:
// every ride that went through its result screen with a score above 0 and not
// below the eighth place was entered. `unfinishedEntry` is the score of a name
// entry still open when the trace ended (0 when none), which may or may not
// have been saved yet.
struct ExpectedTable {
  std::vector<uint16_t> scores;  // eight, best first
  uint16_t unfinishedEntry = 0;
};
ExpectedTable ExpectedHighscores(const std::vector<testing_trace::TraceLine>& trace,
                                 std::vector<std::string>& faults);

// The scores in the file against those the trace calls for.
std::vector<std::string> HighscoreScoreFaults(const std::string& bytes,
                                              const ExpectedTable& expected);

}  // namespace soak
