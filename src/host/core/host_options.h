// The host's own command-line options. They all begin with "--" and are taken
// out before the game sees its arguments, so the game's switches ("/v",
// "/Radfahrt") reach it unchanged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/pc.h"

constexpr int kDefaultWindowScale = 3;
constexpr int kLargestWindowScale = 16;

struct ShotRequest {
  uint64_t frame = 0;
  std::string path;
};

struct HostOptions {
  bool headless = false;
  bool help = false;
  std::string inputFile;
  std::optional<uint64_t> frames;
  std::vector<ShotRequest> shots;
  std::string traceFile;
  std::string recordFile;
  std::string replayFile;
  std::string ghost;      // --ghost: a recording to ride against, or "best"
  std::string submitUrl;  // the online table the session's rides go to at the end
  std::string gameDirectory;
  std::optional<pc::DosTime> clock;
  int scale = kDefaultWindowScale;
  bool fullscreen = false;
  std::string frameLog;                    // window pacing, one line a frame
  std::vector<std::string> gameArguments;  // in order, host options removed
  bool gameArgumentsGiven = false;         // at least one game argument stood on the command line
};

struct ParsedOptions {
  HostOptions options;
  std::string error;  // empty when the command line is good
};

// --ghost best: the best kept ride of the local highscore table.
constexpr const char* kBestGhost = "best";

// args: the command line without the program name.
ParsedOptions ParseHostOptions(const std::vector<std::string>& args);

// "HH:MM:SS.hh", two digits each, 00:00:00.00 .. 23:59:59.99.
std::optional<pc::DosTime> ParseClock(const std::string& text);
std::string FormatClock(const pc::DosTime& time);

// The usage text printed by --help and after every command-line error.
std::string UsageText();
