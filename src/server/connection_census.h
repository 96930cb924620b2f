// The server's open connections, counted per client address and in all. A
// connection over the address's share is refused; when all places are taken,
// the connection that has waited longest for its next request is closed to
// make room, and a new one is refused only when none is idle.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class ConnectionCensus {
 public:
  ConnectionCensus(int mostConnections, int mostPerAddress)
      : mostConnections_(mostConnections), mostPerAddress_(mostPerAddress) {}

  // A new connection from address; close asks it to end (from any thread).
  // 0 when it is refused, else its number for the calls below.
  uint64_t Admit(const std::string& address, std::function<void()> close);
  // Idle: waiting for its next request to begin.
  void MarkIdle(uint64_t number, bool idle);
  void Leave(uint64_t number);
  int open() const;

 private:
  struct Entry {
    std::string address;
    bool idle = true;
    std::chrono::steady_clock::time_point idleSince;
    std::function<void()> close;
    bool closing = false;
  };

  const int mostConnections_;
  const int mostPerAddress_;
  mutable std::mutex mutex_;
  uint64_t last_ = 0;
  int counted_ = 0;  // open and not yet asked to close
  std::map<uint64_t, Entry> entries_;
  std::map<std::string, int> perAddress_;
};
