/*
 * Worker threads take queued rides from the database, have them replayed in a separate process and
 * store the verdicts. Work loops over VerifyNext, which claims a ride, lets Replay run the
 * verifier in a folder of its own, and then finishes the ride or gives it back. An empty verdict
 * means that the server failed or is stopping, and the ride returns to the queue; a refusal is
 * stored as the ride's result. running_ keeps the loops going, stopping_ is also handed to the
 * process run, and mutex_ guards the waiting and the time of the next clean-up.
 */
#include "server/verification_workers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/game.h"
#include "host/desktop/game_paths.h"
#include "server/ride_submission.h"
#include "server/server_log.h"
#include "server/server_metrics.h"
#include "server/verifier_report.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kIdleLook = std::chrono::milliseconds(250);
constexpr auto kDatabaseRetry = std::chrono::seconds(1);
// After the server failed to replay a ride, its verifier waits this long:
// a full disk is not hammered.
constexpr auto kFaultPause = std::chrono::seconds(1);
constexpr auto kForgetEvery = std::chrono::minutes(10);

// The stream is closed before it is tested: bytes still in its buffer may fail to reach a full
// disk at that moment.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();
  return static_cast<bool>(out);
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Two digits make one byte: "4a6f" gives 0x4a and 0x6f, "Jo". An odd last digit is dropped; the
// text must consist of hex digits.
std::string BytesOfHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

ReplayVerdict Refusal(const std::string& why) {
  ReplayVerdict verdict;
  verdict.refusal = why;
  return verdict;
}

// The name for the table: the one typed in the game, else the one sent.
std::string TableName(const ClaimedRide& ride, ReplayVerdict& verdict) {
  if (!verdict.accepted) return ride.name;
  if (IsRideName(verdict.ride.name)) return verdict.ride.name;
  if (!ride.name.empty()) return ride.name;
  // verdict is the caller's own, so an accepted ride without a usable name becomes a refusal here,
  // before it is stored.
  verdict = Refusal(
      "the ride has no name: none was sent and none that keeps the name rules "
      "was typed in the game");
  return "";
}

void LogVerdict(int64_t id, const ReplayVerdict& verdict) {
  const std::string ride = "ride " + std::to_string(id);
  if (verdict.accepted) {
    Metrics().CountVerdict("");
    LogLine("info", ride + " verified: " + std::to_string(verdict.ride.score) + " points",
            {{"event", "verified"}, {"ride", id}, {"score", verdict.ride.score}});
  } else {
    const std::string reason = RefusalReason(verdict.refusal);
    Metrics().CountVerdict(reason);
    LogLine("info", ride + " refused: " + verdict.refusal,
            {{"event", "refused"}, {"ride", id}, {"reason", reason}});
  }
}

// This only logs; the ride goes back because Replay then returns nullopt to VerifyNext.
void ServerFault(int64_t id, const std::string& what) {
  LogLine("error", "ride " + std::to_string(id) + " goes back to the queue: " + what,
          {{"event", "server fault"}, {"ride", id}});
}

}  // namespace

int64_t MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

VerificationWorkers::VerificationWorkers(ConnectionPool& pool, VerifierSetup setup)
    : pool_(pool), setup_(std::move(setup)) {}

VerificationWorkers::~VerificationWorkers() { Stop(); }

void VerificationWorkers::Start() {
  // Set before the threads start, as a thread that reads false ends at once.
  running_ = true;
  for (int i = 0; i < setup_.workers; ++i) threads_.emplace_back([this] { Work(); });
}

void VerificationWorkers::BeginStop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    running_ = false;
  }
  queued_.notify_all();
}

void VerificationWorkers::Stop() {
  BeginStop();
  for (std::thread& thread : threads_) thread.join();
  // Emptied so that a second Stop, such as the destructor's, joins nothing.
  threads_.clear();
}

void VerificationWorkers::Wake() { queued_.notify_one(); }

void VerificationWorkers::Work() {
  while (running_) {
    bool verified = false;
    try {
      verified = VerifyNext();
    } catch (const SqlError& error) {
      LogDatabaseError(std::string("verifier: ") + error.what());
      std::this_thread::sleep_for(kDatabaseRetry);
      continue;
    }
    if (verified) continue;
    ForgetOldRefusals();
    std::unique_lock<std::mutex> lock(mutex_);
    // A wake that comes just before the wait is lost, so the wait ends after kIdleLook and the
    // thread looks again.
    queued_.wait_for(lock, kIdleLook);
  }
}

// Returns true when a verdict was stored, and Work then looks for the next ride at once; after
// false it waits first.
bool VerificationWorkers::VerifyNext() {
  const int64_t now = MillisecondsNow();
  const int64_t staleBefore = now - std::chrono::milliseconds(kClaimTimeout).count();
  const std::optional<ClaimedRide> ride =
      pool_.With([&](SqlConnection& c) { return ClaimRide(c, now, staleBefore); });
  if (!ride) return false;
  Metrics().ObserveQueueWait(static_cast<double>(now - ride->submittedAt) / 1000);
  ++busy_;
  std::optional<ReplayVerdict> replayed =
      ride->attempts > kMostAttempts
          ? Refusal("the server failed to verify the ride " + std::to_string(kMostAttempts) +
                    " times (its own fault, not the ride's); send it again later")
          : Replay(*ride);
  --busy_;
  // During a stop an ordinary server fault takes this way too: the ride goes through HandBackRide
  // instead of ReleaseRide, and without the pause.
  if (!replayed && stopping_) {
    pool_.With([&](SqlConnection& c) {
      HandBackRide(c, ride->id);
      return true;
    });
    LogLine("info", "ride " + std::to_string(ride->id) + " handed back to the queue",
            {{"event", "handed back"}, {"ride", ride->id}});
    return false;
  }
  if (!replayed) {
    pool_.With([&](SqlConnection& c) {
      ReleaseRide(c, ride->id);
      return true;
    });
    std::this_thread::sleep_for(kFaultPause);
    return false;
  }
  ReplayVerdict& verdict = *replayed;
  // TableName may change the verdict, so it comes before FinishRide. Logging and counting come
  // after, so they tell what was stored.
  const std::string name = TableName(*ride, verdict);
  pool_.With([&](SqlConnection& c) {
    FinishRide(c, ride->id, name, verdict, MillisecondsNow());
    return true;
  });
  LogVerdict(ride->id, verdict);
  return true;
}

void VerificationWorkers::ForgetOldRefusals() {
  // The steady clock times the interval, unmoved by changes of the system time; the cut-off below
  // is a point in system time.
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (now < nextForgetting_) return;
    // Moved on under the lock and before the database work, so one thread does the clean-up and
    // the others return until the next is due.
    nextForgetting_ = now + kForgetEvery;
  }
  const int64_t before =
      MillisecondsNow() - std::chrono::milliseconds(kRefusedRecordingsKept).count();
  pool_.With([&](SqlConnection& c) {
    ForgetRefusedRecordings(c, before);
    return true;
  });
}

std::optional<ReplayVerdict> VerificationWorkers::Replay(const ClaimedRide& ride) {
  const std::string folder = MakePrivateFolder("die-zepo-verify-");
  if (folder.empty()) {
    ServerFault(ride.id, "cannot make a folder for its files in the temporary folder");
    return std::nullopt;
  }
  const fs::path job(folder);
  const fs::path recording = job / "ride.rec";
  const fs::path report = job / "report.txt";
  std::error_code ignored;
  bool ready = WriteFile(recording, ride.recording);
  if (!ride.highscores.empty()) {
    // Where the verifier's game keeps its table with XDG_DATA_HOME in the folder.
    const GamePaths game = ResolveGamePaths({"", "", folder, folder, ""});
    ready = ready && !game.currentDirectory.empty() &&
            WriteFile(fs::path(game.currentDirectory) / HighscoreFileName(),
                      BytesOfHex(ride.highscores));
  }
  ProcessOutcome outcome;
  if (ready) {
    const auto started = std::chrono::steady_clock::now();
    outcome = RunLimitedProcess(setup_.program, {recording.string(), report.string()},
                                {"XDG_DATA_HOME=" + folder, "HOME=" + folder}, "", setup_.limits,
                                &stopping_);
    // An abandoned replay was cut short, and its time would distort the measurements.
    if (outcome.end != ProcessEnd::kAbandoned) {
      Metrics().ObserveReplay(
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
  }
  // The report has to be read before its folder goes. A failed removal lands in ignored and does
  // not change the verdict.
  std::optional<ReplayVerdict> verdict = ReadVerifierReport(ReadFile(report));
  fs::remove_all(job, ignored);
  // Tested before outcome.end, which says nothing when no process was run.
  if (!ready) {
    ServerFault(ride.id, "cannot write its files in the temporary folder (full?)");
    return std::nullopt;
  }
  switch (outcome.end) {
    // The one bad end that is blamed on the ride, so it is a refusal and not another try. A limit
    // of 536870912 bytes shifted by 20 reads as 512 MiB.
    case ProcessEnd::kOverLimit:
      return Refusal("the replay went past the server's limits of " +
                     std::to_string(setup_.limits.processorSeconds) + " s and " +
                     std::to_string(setup_.limits.memoryBytes >> 20) + " MiB");
    case ProcessEnd::kNotStarted:
      ServerFault(ride.id, setup_.program + " does not start");
      return std::nullopt;
    case ProcessEnd::kKilled:
      ServerFault(ride.id, "its verifier was ended by a signal from outside");
      return std::nullopt;
    // No fault is logged here; when stopping_ is set, VerifyNext logs the hand-back.
    case ProcessEnd::kAbandoned:
      return std::nullopt;
    case ProcessEnd::kExited:
      break;
  }
  // A refusal too has to arrive in a readable report with exit code 0. Anything else is put down
  // to the server, and the ride is tried again.
  if (outcome.exitCode != 0 || !verdict) {
    ServerFault(ride.id, "its verifier could not write its report");
    return std::nullopt;
  }
  return verdict;
}
