// die-zepo-server's command line.
#pragma once

#include <string>
#include <vector>

constexpr int kDefaultServerPort = 8470;

struct ServerOptions {
  int port = kDefaultServerPort;   // 0: any free port, printed at the start
  std::string bind = "127.0.0.1";  // the address to listen on
  std::string database = "die-zepo-rides.sqlite";
  std::string webFolder;             // "" = no page served
  int workers = 2;                   // verifier processes at once
  int perMinute = 10;                // submissions per address and minute
  int processorSeconds = 30;         // for one replay
  int memoryMegabytes = 512;         // for one replay
  int connections = 1024;            // open connections at once, in all
  int perAddress = 64;               // open connections at once from one address
  int requestSeconds = 15;           // for a request to arrive whole
  std::string trustedProxy;          // the reverse proxy whose X-Forwarded-For is believed
  std::string configFile;            // options read before the command line's
  std::vector<std::string> command;  // admin ..., backup FILE, restore FILE; empty: serve
  bool help = false;
};

struct ParsedServerOptions {
  ServerOptions options;
  std::string error;  // "" when the command line is good
};

// The command line alone: --config is noted, not read.
ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args);
// A config file's lines "name = value" (the long options without their
// dashes; # begins a comment line) as command-line arguments.
struct ConfigArguments {
  std::vector<std::string> args;
  std::string error;  // "" when every line is good
};
ConfigArguments ReadConfigText(const std::string& text);
// The command line with the options of its --config file first; the command
// line's own options win.
ParsedServerOptions ParseServerCommandLine(const std::vector<std::string>& args);
std::string ServerUsageText();

// "die-zepo-server: message" on standard error; the exit code of a failure.
int ServerFailure(const std::string& message);
// The same with the usage text after it; the exit code of a wrong command line.
int ServerUsageError(const std::string& message);
