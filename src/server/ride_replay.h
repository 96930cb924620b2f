// The verifier's replay: a recording played from power-on by the headless
// host, exactly as `die-zepo --headless --replay` plays it, while the screens
// are watched for the rides it ends. What counts is what the game itself
// computed on the result screen; nothing the submitter claims is read.
#pragma once

#include <cstdint>
#include <string>

struct ReplayedRide {
  int score = 0;
  int deliveries = 0;
  int progress = 0;
  std::string name;  // typed on the ride's name entry (UTF-8), "" without one
  // The ride's course: a digest of the game's state at every frame from the
  // ride's start to its end, as hex. Two rides played alike have the same.
  std::string course;
};

struct ReplayVerdict {
  bool accepted = false;
  std::string refusal;  // why not, when not accepted
  ReplayedRide ride;    // the best ride the recording ends
};

// Frames the replay runs past the recording's last event, enough for the
// crash picture and the result screen of a ride that ended just before it.
constexpr uint64_t kFramesAfterLastEvent = 700;
// The longest session the verifier plays: 30 minutes of the game.
constexpr uint64_t kLongestReplayFrames = 70ull * 60 * 30;

// Plays the recording at recordingPath. The game's directories come from the
// environment as for the program (XDG_DATA_HOME holds the highscores). A ride
// counts when it ended by a collision or at the finish no later than the
// recording's last event, so a recording cut off during a ride counts nothing.
// Of several rides the best score counts, the first of equal ones.
ReplayVerdict ReplayRecording(const std::string& recordingPath);
