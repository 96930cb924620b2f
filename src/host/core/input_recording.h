// Recordings: every input event a run delivered, written as an input script
// with a header that names the start-up clock and the game's arguments, so a
// replay from power-on gives the program exactly the same input.
//
//   # die-zepo recording clock 07:15:00.25 arguments /v
//   # build 1.0.0 data 5d1f0c2a9b8e7d64
//   # frame 212 tick 76166400
//   212 key down left
//   # end frame 5040
//
// The header, the "# frame" lines and the end line are comments to the script
// reader, so a recording can also be given as --input. The build line names
// the program and the data the ride was played on; the end line the frame at
// whose beginning the session stopped (the window closed, the frame limit, or
// the frame after the one in which the game returned to DOS). Recordings made
// before either was written have none, and still play back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/core/game_build.h"
#include "host/core/input_script.h"
#include "platform/pc.h"

struct RecordingHeader {
  pc::DosTime clock{0, 0, 0, 0};
  std::vector<std::string> gameArguments;
  std::optional<GameBuild> build;  // absent in recordings older than the build line
};

// The header's lines, the build line too when there is a build, without the
// last line's end.
std::string FormatRecordingHeader(const RecordingHeader& header);
// The header, when the text's first line is one; the build from the second
// line when that is a build line.
std::optional<RecordingHeader> ReadRecordingHeader(const std::string& text);
// The emulated tick recorded for each frame that delivered input.
std::map<uint64_t, uint64_t> ReadRecordedTicks(const std::string& text);
// The frame the recorded session ended on, when the recording names it.
std::optional<uint64_t> ReadRecordedEnd(const std::string& text);

// The lines that record event, delivered at tick: a "# frame" line first when
// it is the first event of its frame (lastFrame is the frame of the one before).
std::string RecordedEventLines(const InputEvent& event, uint64_t tick,
                               std::optional<uint64_t>& lastFrame);

// The recording of the session so far, held in memory: what a ride that
// enters the highscore table is kept as.
class SessionRecording {
 public:
  void Start(const RecordingHeader& header) { text_ = FormatRecordingHeader(header) + "\n"; }
  void Record(const InputEvent& event, uint64_t tick) {
    text_ += RecordedEventLines(event, tick, lastFrame_);
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::optional<uint64_t> lastFrame_;
};

class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  bool Open(const std::string& path, const RecordingHeader& header);
  bool IsOpen() const { return file_ != nullptr; }
  // tick: pc::Now() when the event was handed to the PC.
  void Record(const InputEvent& event, uint64_t tick);
  // Hands what is recorded so far to the file, for a reader while recording goes on.
  void Flush();
  // The last line: the session ended as this frame began.
  void End(uint64_t frame);
  // Flushes and closes; false when anything could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::optional<uint64_t> lastFrame_;
  bool failed_ = false;
};
