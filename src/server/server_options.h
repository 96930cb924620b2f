// die-zepo-server's command line.
#pragma once

#include <string>
#include <vector>

constexpr int kDefaultServerPort = 8470;

struct ServerOptions {
  int port = kDefaultServerPort;        // 0: any free port, printed at the start
  std::string bind = "127.0.0.1";      // the address to listen on
  std::string database = "die-zepo-rides.sqlite";
  std::string webFolder;               // "" = no page served
  int workers = 2;                     // verifier processes at once
  int perMinute = 10;                  // submissions per address and minute
  int processorSeconds = 30;           // for one replay
  int memoryMegabytes = 512;           // for one replay
  int connections = 1024;              // open connections at once, in all
  int perAddress = 64;                 // open connections at once from one address
  int requestSeconds = 15;             // for a request to arrive whole
  bool help = false;
};

struct ParsedServerOptions {
  ServerOptions options;
  std::string error;  // "" when the command line is good
};

ParsedServerOptions ParseServerOptions(const std::vector<std::string>& args);
std::string ServerUsageText();
