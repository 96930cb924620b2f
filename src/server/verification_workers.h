// The server's verifiers: threads that take rides from the queue in the
// database, each replaying one ride at a time in a limited process of its
// own (die-zepo-verify), and store what the replay gave. Servers sharing one
// PostgreSQL database share the queue, so verifiers can run on many machines.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/connection_pool.h"
#include "server/limited_process.h"
#include "server/ride_store.h"

// A claim older than this is taken to be a verifier that vanished.
constexpr std::chrono::seconds kClaimTimeout{60};
// A ride whose verifier vanished this often is refused.
constexpr int kMostAttempts = 3;

struct VerifierSetup {
  std::string program;  // die-zepo-verify
  int workers = 2;
  ProcessLimits limits;
};

class VerificationWorkers {
 public:
  VerificationWorkers(ConnectionPool& pool, VerifierSetup setup);
  VerificationWorkers(const VerificationWorkers&) = delete;
  VerificationWorkers& operator=(const VerificationWorkers&) = delete;
  ~VerificationWorkers();

  void Start();
  // The server is stopping: replays under way are given up and their rides
  // handed back to the queue, waiting submissions are answered as they
  // stand, no ride is claimed any more.
  void BeginStop();
  // BeginStop, then waits for the verifiers to end.
  void Stop();
  // A ride was queued: an idle verifier looks at once.
  void Wake();
  // The ride once it is verified or refused, or as it stands after timeout.
  std::optional<StoredRide> AwaitVerdict(int64_t id, std::chrono::milliseconds timeout);
  int workers() const { return setup_.workers; }
  int busy() const { return busy_; }

 private:
  void Work();
  bool VerifyNext();
  // nullopt when this server could not replay at all (no room, no
  // verifier): the ride stays claimed and is taken again after the claim time.
  std::optional<ReplayVerdict> Replay(const ClaimedRide& ride);

  ConnectionPool& pool_;
  const VerifierSetup setup_;
  std::vector<std::thread> threads_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> busy_{0};  // verifiers replaying a ride now
  std::mutex mutex_;
  std::condition_variable queued_;
  std::condition_variable finished_;
  std::deque<int64_t> finishedHere_;  // the rides this server's verifiers decided last
};

// Milliseconds since 1970.
int64_t MillisecondsNow();
