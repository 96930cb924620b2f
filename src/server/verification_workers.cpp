#include "server/verification_workers.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flow/game.h"
#include "host/desktop/game_paths.h"
#include "server/ride_submission.h"
#include "server/verifier_report.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kIdleLook = std::chrono::milliseconds(250);
// A waiting submission looks into the database when a verifier of this
// server decided its ride, and this often for verifiers elsewhere.
constexpr auto kVerdictLook = std::chrono::milliseconds(1000);
constexpr size_t kFinishedRemembered = 4096;
constexpr auto kDatabaseRetry = std::chrono::seconds(1);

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

// The name for the table: the one sent, else the one typed in the game.
std::string TableName(const ClaimedRide& ride, ReplayVerdict& verdict) {
  if (!ride.name.empty() || !verdict.accepted) return ride.name;
  if (IsRideName(verdict.ride.name)) return verdict.ride.name;
  verdict = Refusal("the ride has no name: none was sent and none that keeps the name rules "
                    "was typed in the game");
  return "";
}

void LogVerdict(int64_t id, const ReplayVerdict& verdict) {
  if (verdict.accepted) {
    std::printf("die-zepo-server: ride %lld verified: %d points\n", static_cast<long long>(id),
                verdict.ride.score);
  } else {
    std::printf("die-zepo-server: ride %lld refused: %s\n", static_cast<long long>(id),
                verdict.refusal.c_str());
  }
  std::fflush(stdout);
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
  finished_.notify_all();
}

void VerificationWorkers::Stop() {
  BeginStop();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void VerificationWorkers::Wake() { queued_.notify_one(); }

void VerificationWorkers::Work() {
  while (running_) {
    bool verified = false;
    try {
      verified = VerifyNext();
    } catch (const SqlError& error) {
      std::fprintf(stderr, "die-zepo-server: verifier: %s\n", error.what());
      std::this_thread::sleep_for(kDatabaseRetry);
      continue;
    }
    if (verified) continue;
    std::unique_lock<std::mutex> lock(mutex_);
    queued_.wait_for(lock, kIdleLook);
  }
}

bool VerificationWorkers::VerifyNext() {
  const int64_t now = MillisecondsNow();
  const int64_t staleBefore = now - std::chrono::milliseconds(kClaimTimeout).count();
  const std::optional<ClaimedRide> ride =
      pool_.With([&](SqlConnection& c) { return ClaimRide(c, now, staleBefore); });
  if (!ride) return false;
  ++busy_;
  std::optional<ReplayVerdict> replayed =
      ride->attempts > kMostAttempts
          ? Refusal("the ride's verification broke off " + std::to_string(kMostAttempts) +
                    " times")
          : Replay(*ride);
  --busy_;
  if (!replayed && stopping_) {
    pool_.With([&](SqlConnection& c) {
      HandBackRide(c, ride->id);
      return true;
    });
    std::printf("die-zepo-server: ride %lld handed back to the queue\n",
                static_cast<long long>(ride->id));
    std::fflush(stdout);
    return false;
  }
  if (!replayed) {
    std::fprintf(stderr, "die-zepo-server: cannot replay ride %lld: %s does not run\n",
                 static_cast<long long>(ride->id), setup_.program.c_str());
    return false;
  }
  ReplayVerdict& verdict = *replayed;
  const std::string name = TableName(*ride, verdict);
  pool_.With([&](SqlConnection& c) {
    FinishRide(c, ride->id, name, verdict, MillisecondsNow());
    return true;
  });
  LogVerdict(ride->id, verdict);
  std::lock_guard<std::mutex> lock(mutex_);
  finishedHere_.push_back(ride->id);
  if (finishedHere_.size() > kFinishedRemembered) finishedHere_.pop_front();
  finished_.notify_all();
  return true;
}

std::optional<ReplayVerdict> VerificationWorkers::Replay(const ClaimedRide& ride) {
  const std::string folder = MakePrivateFolder("die-zepo-verify-");
  if (folder.empty()) return std::nullopt;
  const fs::path job(folder);
  const fs::path recording = job / "ride.rec";
  const fs::path report = job / "report.txt";
  std::error_code ignored;
  bool ready = WriteFile(recording, ride.recording);
  if (!ride.highscores.empty()) {
    // Where the verifier's game keeps its table with XDG_DATA_HOME in the folder.
    const GamePaths game = ResolveGamePaths({"", "", folder, folder, ""});
    ready = ready && game.error.empty() &&
            WriteFile(fs::path(game.currentDirectory) / HighscoreFileName(),
                      BytesOfHex(ride.highscores));
  }
  ProcessOutcome outcome;
  if (ready) {
    outcome = RunLimitedProcess(setup_.program, {recording.string(), report.string()},
                                {"XDG_DATA_HOME=" + folder, "HOME=" + folder}, "",
                                setup_.limits, &stopping_);
  }
  const std::optional<ReplayVerdict> verdict = ReadVerifierReport(ReadFile(report));
  fs::remove_all(job, ignored);
  if (outcome.end == ProcessEnd::kOverLimit) {
    return Refusal("the replay went past the server's limits of " +
                   std::to_string(setup_.limits.processorSeconds) + " s and " +
                   std::to_string(setup_.limits.memoryBytes >> 20) + " MiB");
  }
  if (!ready || outcome.end == ProcessEnd::kNotStarted || outcome.end == ProcessEnd::kAbandoned) {
    return std::nullopt;
  }
  if (outcome.end != ProcessEnd::kExited || outcome.exitCode != 0 || !verdict) {
    return Refusal("the replay failed on the server");
  }
  return verdict;
}

std::optional<StoredRide> VerificationWorkers::AwaitVerdict(int64_t id,
                                                             std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    std::optional<StoredRide> ride = pool_.With([&](SqlConnection& c) { return FindRide(c, id); });
    const bool decided = ride && (ride->state == QueueState::kVerified ||
                                  ride->state == QueueState::kRefused);
    if (decided || stopping_ || std::chrono::steady_clock::now() >= deadline) return ride;
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait_for(lock, kVerdictLook, [&] {
      return stopping_ ||
             std::find(finishedHere_.begin(), finishedHere_.end(), id) != finishedHere_.end();
    });
  }
}
