// Submissions per address and minute: a public server lets no one address
// fill its verification queue.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

class RateLimit {
 public:
  explicit RateLimit(int perMinute) : perMinute_(perMinute) {}
  // Counts a submission from address at now; false when that address has
  // already sent perMinute in the minute before.
  bool Admit(const std::string& address, std::chrono::steady_clock::time_point now);

 private:
  const int perMinute_;
  std::mutex mutex_;
  std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> recent_;
};
