// Recordings: every input event a run delivered, written as an input script
// with a header that names the start-up clock and the game's arguments, so a
// replay from power-on gives the program exactly the same input.
//
//   # die-zepo recording clock 07:15:00.25 arguments /v
//   # frame 212 tick 76166400
//   212 key down left
//
// The header and the "# frame" lines are comments to the script reader, so
// a recording can also be given as --input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/input_script.h"
#include "platform/pc.h"

struct RecordingHeader {
  pc::DosTime clock{0, 0, 0, 0};
  std::vector<std::string> gameArguments;
};

std::string FormatRecordingHeader(const RecordingHeader& header);
// The header, when the text's first line is one.
std::optional<RecordingHeader> ReadRecordingHeader(const std::string& text);
// The emulated tick recorded for each frame that delivered input.
std::map<uint64_t, uint64_t> ReadRecordedTicks(const std::string& text);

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
  // Flushes and closes; false when anything could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
  std::optional<uint64_t> lastFrame_;
  bool failed_ = false;
};
