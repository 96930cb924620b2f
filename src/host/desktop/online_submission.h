// --submit URL: at the end of a session its recording goes to the online
// table (die-zepo-server at URL), with the highscore file the session
// started with, so that the server replays the session on the same table.
// The name is the one typed in the game's own name entry.
#pragma once

#include <string>

struct SubmissionAnswer {
  bool listed = false;  // the server replayed the ride and listed it
  std::string message;  // for the player: the place and score, or why not
};

// recording: the session's recording; highscoreFile: the bytes of
// DIE_ZEPO.HI at its start ("" when there was none).
SubmissionAnswer SubmitSession(const std::string& url, const std::string& recording,
                               const std::string& highscoreFile);
