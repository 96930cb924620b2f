/*
 * Turns a session's input into text and reads the facts about it back out. The formatting
 * functions build the header and event lines; InputRecorder writes them to a file, in the order
 * Open, Record as events arrive, End, Close. The readers each start from the beginning of the text
 * and share no state, so they can be called in any order. Writing and reading use the same word
 * constants, so a changed constant also changes which existing recordings can be read.
 */
#include "host/core/input_recording.h"

#include <sstream>
#include <string_view>

#include "host/core/host_options.h"
#include "host/core/script_lines.h"

namespace {

constexpr const char* kHeaderStart = "# die-zepo recording clock ";
constexpr const char* kArgumentsWord = " arguments";
constexpr const char* kFrameComment = "# frame ";
constexpr const char* kBuildStart = "# build ";
constexpr const char* kEndComment = "# end frame ";
constexpr const char* kDataWord = "data";

// An argument as one word: bytes outside the printable ASCII range, blanks
// and '%' become %XX; the empty argument is a lone '%'.
std::string EncodeArgument(const std::string& argument) {
  // The lone '%' cannot be mistaken for an argument that is itself a percent sign, since that one
  // becomes %25.
  if (argument.empty()) return "%";
  std::string word;
  for (char c : argument) {
    // As unsigned, bytes from 0x80 up fail the 0x7F test and are escaped instead of turning
    // negative; a blank, 0x20, becomes %20.
    auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && byte != '%') {
      word += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      word += escape;
    }
  }
  return word;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> DecodeArgument(const std::string& word) {
  if (word == "%") return std::string();
  std::string argument;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      argument += word[i];
      continue;
    }
    // An escape needs two characters after the '%': in "%2" 0 + 2 reaches the size 2 and the word
    // is refused, while "%20" passes.
    if (i + 2 >= word.size()) return std::nullopt;
    int high = HexValue(word[i + 1]);
    int low = HexValue(word[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    argument += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return argument;
}

bool IsWord(const std::string& word) {
  if (word.empty()) return false;
  for (char c : word) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

// "# build VERSION data HASH"
std::optional<GameBuild> ReadBuildLine(const std::string& line) {
  const std::string start = kBuildStart;
  if (line.rfind(start, 0) != 0) return std::nullopt;
  std::istringstream words(line.substr(start.size()));
  GameBuild build;
  std::string dataWord, rest;
  words >> build.programVersion >> dataWord >> build.dataHash;
  // A further word after the hash makes the line no build line, so the last extraction here has to
  // fail.
  if (!IsWord(build.programVersion) || dataWord != kDataWord || !IsWord(build.dataHash) ||
      words >> rest) {
    return std::nullopt;
  }
  return build;
}

}  // namespace

std::string FormatRecordingHeader(const RecordingHeader& header) {
  std::string line = kHeaderStart + FormatClock(header.clock) + kArgumentsWord;
  for (const std::string& argument : header.gameArguments) line += " " + EncodeArgument(argument);
  if (header.build) {
    line += "\n";
    line +=
        kBuildStart + header.build->programVersion + " " + kDataWord + " " + header.build->dataHash;
  }
  return line;
}

std::optional<RecordingHeader> ReadRecordingHeader(const std::string& text) {
  std::string_view firstLine;
  ScriptLines lines(text);
  if (!lines.Next(firstLine)) return std::nullopt;
  const std::string line(firstLine);
  const std::string start = kHeaderStart;
  if (line.rfind(start, 0) != 0) return std::nullopt;
  std::istringstream words(line.substr(start.size()));
  std::string clockWord, argumentsWord;
  words >> clockWord >> argumentsWord;
  auto clock = ParseClock(clockWord);
  // Extraction drops the blank that kArgumentsWord starts with, so it is put back for the
  // comparison.
  if (!clock || " " + argumentsWord != kArgumentsWord) return std::nullopt;
  RecordingHeader header;
  header.clock = *clock;
  for (std::string word; words >> word;) {
    auto argument = DecodeArgument(word);
    if (!argument) return std::nullopt;
    header.gameArguments.push_back(*argument);
  }
  std::string_view secondLine;
  // A missing or malformed build line leaves build empty without rejecting the header.
  if (lines.Next(secondLine)) header.build = ReadBuildLine(std::string(secondLine));
  return header;
}

std::map<uint64_t, uint64_t> ReadRecordedTicks(const std::string& text) {
  std::map<uint64_t, uint64_t> ticks;
  constexpr std::string_view start = kFrameComment;
  constexpr std::string_view tickWord = " tick ";
  ScriptLines lines(text);
  for (std::string_view line; lines.Next(line);) {
    if (line.substr(0, start.size()) != start) continue;
    line.remove_prefix(start.size());
    // For "212 tick 76166400" the word is found at 3, so the frame is the first three characters
    // and the tick starts at 3 + 6 = 9.
    const size_t tickAt = line.find(tickWord);
    if (tickAt == std::string_view::npos) continue;
    uint64_t frame = 0, tick = 0;
    if (ParseFrameNumber(line.substr(0, tickAt), frame) &&
        ParseFrameNumber(line.substr(tickAt + tickWord.size()), tick)) {
      // If a frame is named twice, the later line's tick stands.
      ticks[frame] = tick;
    }
  }
  return ticks;
}

std::optional<uint64_t> ReadRecordedEnd(const std::string& text) {
  constexpr std::string_view start = kEndComment;
  std::optional<uint64_t> end;
  ScriptLines lines(text);
  for (std::string_view line; lines.Next(line);) {
    uint64_t frame = 0;
    if (line.substr(0, start.size()) == start &&
        ParseFrameNumber(line.substr(start.size()), frame)) {
      end = frame;
    }
  }
  return end;
}

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header) {
  // Closing an earlier file may set failed_, so the flag is cleared only afterwards; without a
  // fresh lastFrame_ the new file's first event could lack its frame line.
  Close();
  failed_ = false;
  lastFrame_.reset();
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  std::fprintf(file_, "%s\n", FormatRecordingHeader(header).c_str());
  return true;
}

std::string RecordedEventLines(const InputEvent& event, uint64_t tick,
                               std::optional<uint64_t>& lastFrame) {
  std::string lines;
  // An empty lastFrame differs from any number, so even an event at frame 0 gets its comment line.
  if (lastFrame != event.frame) {
    lines = kFrameComment + std::to_string(event.frame) + " tick " + std::to_string(tick) + "\n";
    lastFrame = event.frame;
  }
  return lines + FormatInputEvent(event) + "\n";
}

void InputRecorder::Record(const InputEvent& event, uint64_t tick) {
  if (file_ == nullptr) return;
  const std::string lines = RecordedEventLines(event, tick, lastFrame_);
  // A short write is remembered rather than reported here; Close returns the outcome.
  if (std::fwrite(lines.data(), 1, lines.size(), file_) != lines.size()) failed_ = true;
}

void InputRecorder::Flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
}

void InputRecorder::End(uint64_t frame) {
  if (file_ == nullptr) return;
  if (std::fprintf(file_, "%s%llu\n", kEndComment, static_cast<unsigned long long>(frame)) < 0) {
    failed_ = true;
  }
}

bool InputRecorder::Close() {
  // A repeated call, the destructor's included, finds no file and gives the earlier result again.
  if (file_ == nullptr) return !failed_;
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
