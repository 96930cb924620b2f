// Recordings the server tests submit, made from the shipped perfect ride, and
// what the real program makes of them when it replays them itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server_test {

struct ProgramRide {
  int deliveries = 0;
  int progress = 0;
  int score() const { return deliveries + progress; }
};

// The score the autopilot wrote under the ride it recorded
// ("# autopilot finished deliveries D progress P score S"); -1 without one.
int AutopilotsScore(const std::string& recording);
// The frame of the recording's last event.
uint64_t LastEventFrame(const std::string& recording);
// The recording with its key event number index (0 = the first "key" line)
// moved by frames.
std::string MoveKeyEvent(const std::string& recording, int index, int frames);
// The first lines of the recording.
std::string FirstLines(const std::string& recording, int lines);
// Plays the recording with `die-zepo --headless --replay` and reads the
// first ride's end from its trace; nullopt when no ride ended.
std::optional<ProgramRide> ReplayWithTheProgram(const std::string& recording);

}  // namespace server_test
