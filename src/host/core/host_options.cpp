/*
 * Turns the command line into HostOptions or a message for the user. ParseHostOptions splits each
 * argument into name and value, checks it against the kOptions table and lets Apply convert and
 * store it; whatever does not begin with "--" goes on to the game. Parsing ends at the first
 * error, leaving the options read so far in the result, so callers have to look at error first.
 * ParseClock and FormatClock convert the DOS time of day in both directions.
 */
#include "host/core/host_options.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace {

bool AllDigits(const std::string& text) {
  // Without this an empty text would pass, as the loop finds nothing wrong in it.
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::optional<uint64_t> ParseCount(const std::string& text) {
  // Eighteen digits fit in 64 bits, so stoull cannot throw for what gets past here. Signs and
  // spaces are refused as well, which stoull alone would accept.
  if (!AllDigits(text) || text.size() > 18) return std::nullopt;
  return std::stoull(text);
}

bool EndsWithPng(const std::string& path) {
  // Five characters is the least that leaves a name before the extension: "a.png" passes and
  // ".png" does not.
  if (path.size() < 5) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".png";
}

std::optional<ShotRequest> ParseShot(const std::string& text) {
  // The first colon divides the two, so the path may contain colons itself: "70:C:\a.png" is frame
  // 70 and the path "C:\a.png".
  size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  auto frame = ParseCount(text.substr(0, colon));
  std::string path = text.substr(colon + 1);
  if (!frame || !EndsWithPng(path)) return std::nullopt;
  return ShotRequest{*frame, path};
}

bool IsWebAddress(const std::string& text) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::string start = scheme;
    // The prefix test is case-sensitive, and something must follow the scheme; the rest of the
    // address is not examined here.
    if (text.rfind(start, 0) == 0 && text.size() > start.size()) return true;
  }
  return false;
}

struct KnownOption {
  const char* name;
  bool takesValue;
  const char* valueHint;  // the form a good value has, for error messages
  bool repeatable;
};

// Flags may be repeated because setting them twice changes nothing, and each --shot adds a
// picture. The others hold one value, so a second one would silently replace the first. A new
// option needs a row here and a branch in Apply: without the branch it would be accepted and have
// no effect.
constexpr KnownOption kOptions[] = {
    {"--headless", false, "", true},
    {"--help", false, "", true},
    {"--fullscreen", false, "", true},
    {"--input", true, "FILE", false},
    {"--frames", true, "a frame count N", false},
    {"--shot", true, "FRAME:FILE.png", true},
    {"--trace", true, "FILE", false},
    {"--record", true, "FILE", false},
    {"--replay", true, "FILE", false},
    {"--ghost", true, "a recording FILE or best", false},
    {"--submit", true, "a URL http://HOST:PORT", false},
    {"--dir", true, "DIR", false},
    {"--clock", true, "HH:MM:SS.hh", false},
    {"--scale", true, "a whole number 1..16", false},
    {"--frame-log", true, "FILE", false},
};

const KnownOption* FindOption(const std::string& name) {
  for (const KnownOption& option : kOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// Stores one option; returns an error message or "".
std::string Apply(HostOptions& options, const KnownOption& known, const std::string& value) {
  const std::string name = known.name;
  // Built before the value is looked at, so that each branch below can return it.
  std::string malformed = name + " needs " + known.valueHint + ", not '" + value + "'";
  if (name == "--headless") {
    options.headless = true;
  } else if (name == "--help") {
    options.help = true;
  } else if (name == "--fullscreen") {
    options.fullscreen = true;
  } else if (name == "--input") {
    options.inputFile = value;
  } else if (name == "--frames") {
    options.frames = ParseCount(value);
    if (!options.frames) return malformed;
  } else if (name == "--shot") {
    auto shot = ParseShot(value);
    if (!shot) return malformed;
    options.shots.push_back(*shot);
  } else if (name == "--trace") {
    options.traceFile = value;
  } else if (name == "--frame-log") {
    options.frameLog = value;
  } else if (name == "--record") {
    options.recordFile = value;
  } else if (name == "--replay") {
    options.replayFile = value;
  } else if (name == "--ghost") {
    if (value.empty()) return malformed;
    options.ghost = value;
  } else if (name == "--submit") {
    if (!IsWebAddress(value)) return malformed;
    options.submitUrl = value;
  } else if (name == "--dir") {
    options.gameDirectory = value;
  } else if (name == "--clock") {
    options.clock = ParseClock(value);
    if (!options.clock) return malformed;
  } else if (name == "--scale") {
    auto scale = ParseCount(value);
    // Tests for a missing number first, since the comparisons read through it.
    if (!scale || *scale < 1 || *scale > kLargestWindowScale) return malformed;
    options.scale = static_cast<int>(*scale);
  }
  return "";
}

// The caller must make sure that text[at] and text[at + 1] exist. A number that is too large is
// still written to out: "24" with a largest of 23 stores 24 and returns false, so out counts only
// after true.
bool TwoDigits(const std::string& text, size_t at, int largest, uint8_t& out) {
  if (!std::isdigit(static_cast<unsigned char>(text[at])) ||
      !std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
    return false;
  }
  int value = (text[at] - '0') * 10 + (text[at + 1] - '0');
  out = static_cast<uint8_t>(value);
  return value <= largest;
}

}  // namespace

ParsedOptions ParseHostOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  HostOptions& options = parsed.options;
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only two dashes mark a host option; "/v" and even "-v" go to the game in the order given.
    if (arg.rfind("--", 0) != 0) {
      options.gameArguments.push_back(arg);
      options.gameArgumentsGiven = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Split at the first equals sign, so the value may contain more of them: "--input=a=b.txt"
    // gives "a=b.txt".
    size_t equals = arg.find('=');
    if (equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const KnownOption* known = FindOption(name);
    if (known == nullptr) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    // The name without its value is what gets remembered, so "--dir=A" followed by "--dir B" is
    // caught too.
    if (!known->repeatable && !given.insert(name).second) {
      parsed.error = name + " given twice";
      return parsed;
    }
    if (!known->takesValue && value) {
      parsed.error = name + " takes no value";
      return parsed;
    }
    if (known->takesValue && !value) {
      // A following argument that begins with "--" is taken for the next option, not for the
      // value: "--input --headless" is an error. A value that does begin that way can be given
      // with an equals sign.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        parsed.error = name + " needs " + known->valueHint;
        return parsed;
      }
      // Advances i as well, or the value would be read again as a game argument.
      value = args[++i];
    }
    // Catches both "--input=" and a separate empty argument. The file options depend on it, as an
    // empty string in them stands for an option that was not given.
    if (known->takesValue && value->empty()) {
      parsed.error = name + " needs " + known->valueHint;
      return parsed;
    }
    parsed.error = Apply(options, *known, value.value_or(""));
    if (!parsed.error.empty()) return parsed;
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (!options.inputFile.empty() && !options.replayFile.empty()) {
    parsed.error = "--input and --replay cannot be used together";
  } else if (!options.submitUrl.empty() && !options.replayFile.empty()) {
    parsed.error = "--submit sends the rides played now, not a replay";
  }
  return parsed;
}

std::optional<pc::DosTime> ParseClock(const std::string& text) {
  // The length comes first, which makes the fixed positions here and those read by TwoDigits
  // valid. Each field needs both digits: "09:05:03.07" is accepted and "9:05:03.07" is not.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  pc::DosTime time{};
  if (!TwoDigits(text, 0, 23, time.hours) || !TwoDigits(text, 3, 59, time.minutes) ||
      !TwoDigits(text, 6, 59, time.seconds) || !TwoDigits(text, 9, 99, time.hundredths)) {
    return std::nullopt;
  }
  return time;
}

std::string FormatClock(const pc::DosTime& time) {
  // Large enough for any field values: four numbers of up to three digits, three separators and
  // the final zero make 16.
  char text[16];
  // The leading zeros matter, because ParseClock reads back only the full eleven-character form.
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", unsigned{time.hours},
                unsigned{time.minutes}, unsigned{time.seconds}, unsigned{time.hundredths});
  return text;
}

// Written by hand apart from kOptions, so a changed option, hint or limit has to be changed here
// too.
std::string UsageText() {
  return "usage: die-zepo [host options] [game argument]\n"
         "\n"
         "Game arguments: /v shows the version banner first.\n"
         "\n"
         "Host options:\n"
         "  --headless              no window; run as fast as the machine allows\n"
         "  --input FILE            scripted input, one event a line:\n"
         "                            FRAME key down|up|tap NAME, FRAME text STRING,\n"
         "                            FRAME pad x|y VALUE, FRAME pad button N down|up,\n"
         "                            FRAME pad connect|disconnect; # starts a comment\n"
         "  --frames N              power off when frame N begins\n"
         "  --shot FRAME:FILE.png   save the picture shown during FRAME (repeatable)\n"
         "  --trace FILE            write one JSON line of game state per frame\n"
         "  --record FILE           write every input event delivered, for --replay\n"
         "  --replay FILE           play a recording back from power-on\n"
         "  --ghost FILE|best       ride against a recorded ride, or the best kept ride\n"
         "                            of the local highscore table\n"
         "  --submit URL            at the end, send the rides played to the online\n"
         "                            table at URL (die-zepo-server)\n"
         "  --dir DIR               game directory holding DATA\\ and DIE_ZEPO.HI\n"
         "  --clock HH:MM:SS.hh     DOS time of day at power-on\n"
         "                            (headless default 00:00:00.00, window: local time)\n"
         "  --scale N               window of 320N x 240N pixels (default 3)\n"
         "  --fullscreen            start in full screen (F11 switches)\n"
         "  --frame-log FILE        window: one line a frame: frame, when it began and\n"
         "                            how late (microseconds), lines shown anew\n"
         "  --help                  show this text\n"
         "\n"
         "Key NAMEs: esc enter space backspace left right up down alt, a-z, 0-9,\n"
         "or a set-1 scan code in hex (0x36, 0xe04b).\n";
}
