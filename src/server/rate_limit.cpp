/*
 * Keeps a sliding one-minute window per address: under one lock, a call drops expired times for
 * all addresses, forgets other addresses left empty, and records only submissions it admits.
 */
#include "server/rate_limit.h"

bool RateLimit::Admit(const std::string& address, std::chrono::steady_clock::time_point now) {
  const auto minuteAgo = now - std::chrono::minutes(1);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto entry = recent_.begin(); entry != recent_.end();) {
    auto& times = entry->second;
    while (!times.empty() && times.front() <= minuteAgo) times.pop_front();
    entry = times.empty() && entry->first != address ? recent_.erase(entry) : std::next(entry);
  }
  auto& times = recent_[address];
  if (static_cast<int>(times.size()) >= perMinute_) return false;
  times.push_back(now);
  return true;
}
