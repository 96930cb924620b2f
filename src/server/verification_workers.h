// The server's verifiers: threads that take rides from the queue in the
// database, each replaying one ride at a time in a limited process of its
// own (die-zepo-verify), and store what the replay gave. Servers sharing one
// PostgreSQL database share the queue, so verifiers can run on many machines.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
// A ride the server failed to verify this often (its verifier vanished or
// was killed from outside, or could not start) is refused as the server's
// fault; each failure before puts it back in its place in the queue.
constexpr int kMostAttempts = 5;
// Refused rides keep their recording this long, then only their reason.
constexpr std::chrono::hours kRefusedRecordingsKept{24};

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
  int workers() const { return setup_.workers; }
  int busy() const { return busy_; }

 private:
  void Work();
  // false when there was nothing to do, or the server failed at it.
  bool VerifyNext();
  // nullopt when the server failed to replay (no room for the job's files,
  // a verifier that could not start, or was killed from outside): the ride
  // goes back to the queue.
  std::optional<ReplayVerdict> Replay(const ClaimedRide& ride);
  void ForgetOldRefusals();

  ConnectionPool& pool_;
  const VerifierSetup setup_;
  std::vector<std::thread> threads_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<int> busy_{0};  // verifiers replaying a ride now
  std::mutex mutex_;
  std::condition_variable queued_;
  std::chrono::steady_clock::time_point nextForgetting_{};
};

// Milliseconds since 1970.
int64_t MillisecondsNow();
