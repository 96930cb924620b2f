/*
 * Tracks connections from Admit to Leave under one mutex; MarkIdle keeps the times by which Admit
 * picks the longest idle one to displace. A displaced connection leaves counted_ at once but stays
 * in entries_ and in its address's count until its own Leave, so open() can exceed the limit for a
 * while.
 */
#include "server/connection_census.h"

#include <vector>

uint64_t ConnectionCensus::Admit(const std::string& address, std::function<void()> close) {
  std::function<void()> closeIdlest;
  uint64_t number = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    int& fromAddress = perAddress_[address];
    if (fromAddress >= mostPerAddress_) return 0;
    if (counted_ >= mostConnections_) {
      Entry* idlest = nullptr;
      for (auto& [key, entry] : entries_) {
        if (entry.idle && !entry.closing && (!idlest || entry.idleSince < idlest->idleSince)) {
          idlest = &entry;
        }
      }
      if (!idlest) {
        // The lookup above created a zero count for a new address; the refusal takes it out again.
        if (fromAddress == 0) perAddress_.erase(address);
        return 0;
      }
      idlest->closing = true;
      --counted_;
      closeIdlest = idlest->close;
    }
    ++fromAddress;
    ++counted_;
    number = ++last_;
    entries_[number] = Entry{address, true, std::chrono::steady_clock::now(), std::move(close)};
  }
  // Called with the lock released, since a close that leads to Leave on this thread would lock the
  // mutex twice.
  if (closeIdlest) closeIdlest();
  return number;
}

void ConnectionCensus::MarkIdle(uint64_t number, bool idle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(number);
  if (found == entries_.end()) return;
  found->second.idle = idle;
  if (idle) found->second.idleSince = std::chrono::steady_clock::now();
}

void ConnectionCensus::Leave(uint64_t number) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = entries_.find(number);
  if (found == entries_.end()) return;
  // Admit already took a closing connection out of counted_, so it must not be subtracted again.
  if (!found->second.closing) --counted_;
  const auto address = perAddress_.find(found->second.address);
  if (address != perAddress_.end() && --address->second == 0) perAddress_.erase(address);
  entries_.erase(found);
}

int ConnectionCensus::open() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(entries_.size());
}
