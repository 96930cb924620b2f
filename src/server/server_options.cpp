/*
 * Turns command-line words and an optional config file into one ServerOptions. Two tables tie an
 * option's name to the field it sets, and the parser walks them. A config file is first rewritten
 * as command-line words and put in front of the real ones, so one parser checks both and a later
 * value overwrites an earlier one. Parsing stops at the first error, which comes back as text
 * beside options that are then incomplete.
 */
#include "server/server_options.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kLargestPort = 65535;
constexpr int kMostWorkers = 64;
constexpr int kMostPerMinute = 100000;
constexpr int kMostProcessorSeconds = 3600;
constexpr int kMostMemoryMegabytes = 65536;
constexpr int kMostConnections = 100000;

// Takes plain digits alone, no sign and no blanks. At most nine are let in, so value stays at or
// below 999999999 and cannot overflow an int of 32 bits; the range is checked afterwards. For
// --port, "70000" passes the digits and fails the range, while "0080" gives 80.
std::optional<int> ParseWhole(const std::string& text, int smallest, int largest) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < smallest || value > largest) return std::nullopt;
  return value;
}

// A row points to the member it fills, so a new numeric option needs a field in ServerOptions and
// a row here. Both bounds are inclusive and appear in the error message.
struct WholeOption {
  const char* name;
  int ServerOptions::*field;
  int smallest;
  int largest;
};

constexpr WholeOption kWholeOptions[] = {
    {"--port", &ServerOptions::port, 0, kLargestPort},
    {"--workers", &ServerOptions::workers, 1, kMostWorkers},
    {"--per-minute", &ServerOptions::perMinute, 1, kMostPerMinute},
    {"--cpu-seconds", &ServerOptions::processorSeconds, 1, kMostProcessorSeconds},
    {"--memory-mb", &ServerOptions::memoryMegabytes, 64, kMostMemoryMegabytes},
    {"--connections", &ServerOptions::connections, 1, kMostConnections},
    {"--per-address", &ServerOptions::perAddress, 1, kMostConnections},
    {"--request-seconds", &ServerOptions::requestSeconds, 1, kMostProcessorSeconds},
};

struct TextOption {
  const char* name;
  std::string ServerOptions::*field;
};

constexpr TextOption kTextOptions[] = {
    {"--database", &ServerOptions::database}, {"--web", &ServerOptions::webFolder},
    {"--bind", &ServerOptions::bind},         {"--trusted-proxy", &ServerOptions::trustedProxy},
    {"--config", &ServerOptions::configFile},
};

// --help is in neither table: it takes no value, and a config line that names it is refused.
bool IsOption(const std::string& name) {
  return std::any_of(std::begin(kWholeOptions), std::end(kWholeOptions),
                     [&](const WholeOption& o) { return name == o.name; }) ||
         std::any_of(std::begin(kTextOptions), std::end(kTextOptions),
                     [&](const TextOption& o) { return name == o.name; });
}

// Carriage returns go too, so a config file with Windows line ends reads the same. For "  ab " the
// kept characters stand at 2 and 3, a length of 3 - 2 + 1 = 2.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args) {
  ParsedServerOptions parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help") {
      parsed.options.help = true;
      continue;
    }
    if (name.rfind("--", 0) != 0) {
      parsed.options.command.push_back(name);
      continue;
    }
    if (!IsOption(name)) {
      parsed.error = "unknown option " + name;
      return parsed;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      parsed.error = name + " needs a value";
      return parsed;
    }
    // Stepping i here keeps the loop from reading the value as a word of its own; name still
    // refers to the option before it.
    const std::string& value = args[++i];
    for (const WholeOption& option : kWholeOptions) {
      if (name != option.name) continue;
      const auto number = ParseWhole(value, option.smallest, option.largest);
      if (!number) {
        parsed.error = name + " needs a whole number " + std::to_string(option.smallest) + ".." +
                       std::to_string(option.largest) + ", not '" + value + "'";
        return parsed;
      }
      parsed.options.*option.field = *number;
    }
    for (const TextOption& option : kTextOptions) {
      if (name == option.name) parsed.options.*option.field = value;
    }
  }
  return parsed;
}

ConfigArguments ReadConfigText(const std::string& text) {
  ConfigArguments config;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = Trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    // The first = splits the line, so a value may contain more of them. Without one, substr takes
    // the whole line and the test below reports it.
    const size_t equals = line.find('=');
    const std::string name = "--" + Trimmed(line.substr(0, equals));
    if (equals == std::string::npos || name == "--config" || !IsOption(name)) {
      config.error = "line " + std::to_string(number) + " is not \"option = value\": " + line;
      return config;
    }
    config.args.push_back(name);
    // "port = 9000" becomes "--port", "9000". An empty value is passed on as it is and refused by
    // ParseServerOptions, which also checks a number's range.
    config.args.push_back(Trimmed(line.substr(equals + 1)));
  }
  return config;
}

// Parses twice: the first pass finds --config and stops at a wrong command line before a file is
// opened, the second runs over the file's words followed by args. With port = 9000 in the file and
// --port 80 given, the result is 80. The file yields nothing but options, so the command words are
// not doubled.
ParsedServerOptions ParseServerCommandLine(const std::vector<std::string>& args) {
  ParsedServerOptions given = ParseServerOptions(args);
  if (!given.error.empty() || given.options.configFile.empty()) return given;
  const std::string& path = given.options.configFile;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  ParsedServerOptions failed;
  // A failed opening stays in the state of in. An empty file marks just text as failed, and so
  // counts as a config without options.
  if (!in) {
    failed.error = "cannot read the config file " + path;
    return failed;
  }
  ConfigArguments config = ReadConfigText(text.str());
  if (!config.error.empty()) {
    failed.error = path + ": " + config.error;
    return failed;
  }
  config.args.insert(config.args.end(), args.begin(), args.end());
  return ParseServerOptions(config.args);
}

// The defaults stand here as literal text and have to follow the initial values in ServerOptions.
std::string ServerUsageText() {
  return "usage: die-zepo-server [--port N] [--database FILE|postgresql://...] [--web DIR]\n"
         "                       [--workers N] [options]\n"
         "       die-zepo-server [options] admin list [N] | hide ID REASON | unhide ID\n"
         "                                      | ban PATTERN | unban PATTERN | bans\n"
         "       die-zepo-server [options] backup FILE | restore FILE\n"
         "\n"
         "The online highscore table: every ride submitted is replayed by the game itself\n"
         "before it is listed.\n"
         "\n"
         "  --port N           port to listen on (default 8470; 0 = any free port)\n"
         "  --bind ADDRESS     address to listen on (default 127.0.0.1, this machine only)\n"
         "  --database FILE    SQLite file (default die-zepo-rides.sqlite), or\n"
         "  --database postgresql://USER@HOST/NAME   a PostgreSQL database\n"
         "  --web DIR          serve the files of DIR as the page (the browser game)\n"
         "  --workers N        verifier processes at once (default 2)\n"
         "  --per-minute N     submissions accepted per address and minute (default 10)\n"
         "  --cpu-seconds N    processor time for one replay (default 30)\n"
         "  --memory-mb N      memory for one replay (default 512)\n"
         "  --connections N    open connections at once (default 1024); when all are\n"
         "                     taken, the one idle longest is closed for a new one\n"
         "  --per-address N    open connections at once from one address (default 64)\n"
         "  --request-seconds N  time for a request to arrive whole (default 15)\n"
         "  --trusted-proxy ADDRESS  believe X-Forwarded-For from this address only\n"
         "                     (the reverse proxy in front, e.g. 127.0.0.1)\n"
         "  --config FILE      read options from FILE first, one \"name = value\" a line\n"
         "  --help             show this text\n"
         "\n"
         "admin: list the most recent N rides (default 20); hide a ride from the table\n"
         "(the reason is kept) or show it again; ban names matching PATTERN (* for any\n"
         "letters, letter case ignored) from the table, lift a ban, list the bans.\n"
         "backup: a consistent copy of a live SQLite table in FILE; restore: the table\n"
         "from FILE (stop the server first). For PostgreSQL use pg_dump and pg_restore.\n";
}

// The message is an argument of the format, so a percent sign in it prints as it is.
int ServerFailure(const std::string& message) {
  std::fprintf(stderr, "die-zepo-server: %s\n", message.c_str());
  return kExitFailure;
}

int ServerUsageError(const std::string& message) {
  std::fprintf(stderr, "die-zepo-server: %s\n\n%s", message.c_str(), ServerUsageText().c_str());
  return kExitUsage;
}
