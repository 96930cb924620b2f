/*
 * Replays a recording in the headless host and judges it by the game state seen at each retrace.
 * ReplayRecording finds the last input event, bounds the run by it and hands a RideWatcher to the
 * game; the watcher turns changes of screen into ended rides and keeps the best. The watcher must
 * be told the last frame that counts before the run, and powered off after it, before its findings
 * are read.
 */
#include "server/ride_replay.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "flow/game.h"
#include "host/core/cp437.h"
#include "host/core/host_options.h"
#include "host/core/input_script.h"
#include "host/desktop/frame_driver.h"
#include "host/desktop/run_plan.h"
#include "host/headless/headless_host.h"

namespace {

// A running digest of the game's state, frame by frame (64-bit FNV-1a).
class CourseDigest {
 public:
  void Restart() { hash_ = kOffset; }
  // The order and the choice of fields are part of the digest: changing either gives the same ride
  // another course, which no longer matches those stored in the database.
  void Add(const GameSnapshot& game) {
    const int64_t fields[] = {static_cast<int64_t>(game.screen),
                              game.flowStatus,
                              game.roadPosition,
                              game.viewY,
                              game.speed,
                              game.targetSpeed,
                              game.progress,
                              game.riderX,
                              game.lean,
                              game.leanFrame,
                              game.deliveries,
                              game.hitCount};
    // Bytes are taken by shifting, lowest first, so the digest does not depend on the machine's
    // byte order. The product wraps at 64 bits, as FNV expects.
    for (int64_t field : fields) {
      for (int byte = 0; byte < 8; ++byte) {
        hash_ = (hash_ ^ static_cast<uint8_t>(field >> (8 * byte))) * kPrime;
      }
    }
  }
  std::string Hex() const {
    // 16 hex digits, padded with zeros, and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
  }

 private:
  static constexpr uint64_t kOffset = 14695981039346656037ull;
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t hash_ = kOffset;
};

// Watches the screens at every retrace: a ride that leaves the ride screen
// for the crash or result screen has ended; its result is taken when the
// result screen (and the name entry, if any) is left.
class RideWatcher : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;

  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    Watch(frame, SnapshotGame());
    HeadlessHost::OnRetrace(frame, screen);
  }
  void OnConsoleOutput(char) override {}

  // Rides that end after this frame are not counted.
  void CountRidesEndedBy(uint64_t frame) { lastCountedEnd_ = frame; }
  // After power-off: a result screen still showing counts too; a ride still
  // going was cut off.
  void PowerOff() {
    // Must read was_ before Watch below overwrites it.
    cutOff_ = cutOff_ || was_ == GameScreen::kRide;
    GameSnapshot off = SnapshotGame();
    // A made-up change to the exit screen makes Watch take a result or a typed name still on
    // display, just as if the player had left that screen.
    off.screen = GameScreen::kExit;
    Watch(lastFrame_, off);
  }
  bool testRide() const { return testRide_; }

  const std::optional<ReplayedRide>& best() const { return best_; }
  bool cutOff() const { return cutOff_; }

 private:
  // Compares this frame's screen with the last one's. The digest grows on each ride frame;
  // everything after the early return happens only when the screen changes.
  void Watch(uint64_t frame, const GameSnapshot& game) {
    lastFrame_ = frame;
    testRide_ = testRide_ || game.testRide;
    const GameScreen now = game.screen;
    if (now == GameScreen::kRide && was_ != GameScreen::kRide) course_.Restart();
    if (now == GameScreen::kRide) course_.Add(game);
    if (now == was_) return;
    // Going on from the crash to the result screen does not come here again, so the end frame
    // stays that of the collision. The ending snapshot goes into the digest too.
    if (was_ == GameScreen::kRide && (now == GameScreen::kCrash || now == GameScreen::kResult)) {
      endFrame_ = frame;
      course_.Add(game);
      endCourse_ = course_.Hex();
    }
    // Without an end frame the result screen followed no ride, and nothing is taken.
    if (was_ == GameScreen::kResult && endFrame_) TakeResult(game);
    if (was_ == GameScreen::kNameEntry && pending_) TakeName(game);
    was_ = now;
  }

  // Runs on the first snapshot after the result screen. Clearing endFrame_ keeps one ride from
  // being taken twice.
  void TakeResult(const GameSnapshot& game) {
    ReplayedRide ride;
    ride.score = game.score;
    ride.deliveries = game.deliveries;
    ride.progress = game.progress;
    ride.course = endCourse_;
    pending_ = ride;
    pendingEnd_ = *endFrame_;
    endFrame_.reset();
    // When the name entry follows, the ride stays pending until TakeName completes it; otherwise
    // it counts now, with an empty name.
    if (game.screen != GameScreen::kNameEntry) Count();
  }

  void TakeName(const GameSnapshot& game) {
    // The game's text is in code page 437, the table's names are UTF-8.
    pending_->name = Cp437ToUtf8(game.typedName);
    Count();
  }

  void Count() {
    // With the last event at frame 5000, a ride that ended at 5000 counts; one that ended at 5200
    // ran on without input and is noted as cut off.
    if (pendingEnd_ > lastCountedEnd_) {
      cutOff_ = true;
    } else if (!best_ || pending_->score > best_->score) {
      best_ = pending_;
    }
    pending_.reset();
  }

  GameScreen was_ = GameScreen::kBanner;
  uint64_t lastFrame_ = 0;
  std::optional<uint64_t> endFrame_;
  CourseDigest course_;
  std::string endCourse_;
  std::optional<ReplayedRide> pending_;
  uint64_t pendingEnd_ = 0;
  bool testRide_ = false;
  // Stays 0 until CountRidesEndedBy is called, and then a ride that ends on any later frame is
  // treated as cut off.
  uint64_t lastCountedEnd_ = 0;
  std::optional<ReplayedRide> best_;
  bool cutOff_ = false;
};

ReplayVerdict Refuse(const std::string& why) {
  ReplayVerdict verdict;
  verdict.refusal = why;
  return verdict;
}

// Empty both for a script that does not parse and for one without events, so the caller gives one
// refusal for the two.
std::optional<uint64_t> LastEventFrame(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  InputScript script = ParseInputScript(text.str(), path);
  if (!script.error.empty() || script.events.empty()) return std::nullopt;
  return script.events.back().frame;
}

}  // namespace

ReplayVerdict ReplayRecording(const std::string& recordingPath) {
  const std::optional<uint64_t> lastEvent = LastEventFrame(recordingPath);
  if (!lastEvent) return Refuse("the recording holds no input: it ends no ride");
  // Checked before the game starts, so an overlong recording costs a parse and no replay. The
  // limit is 70 * 60 * 30 = 126000 frames; a last event at 125999 still plays.
  if (*lastEvent >= kLongestReplayFrames) {
    return Refuse("the recording is longer than the 30 minutes the server replays");
  }
  HostOptions options;
  options.headless = true;
  options.replayFile = recordingPath;
  // A last event at frame 5000 lets the game run to 5700, so that a ride ended just before it can
  // still reach its result.
  options.frames = *lastEvent + kFramesAfterLastEvent;
  RunPlan plan;
  std::string error;
  // The start time is a constant, not the server's clock, so each replay is planned with the same
  // one.
  if (!PlanRun(options, pc::DosTime{0, 0, 0, 0}, plan, error)) return Refuse(error);
  FrameDriver driver;
  if (!driver.Open(plan.driver, error)) return Refuse(error);
  RideWatcher watcher(driver);
  watcher.CountRidesEndedBy(*lastEvent);
  RunGameOnPc(plan, watcher);
  watcher.PowerOff();
  if (!driver.Finish(error)) return Refuse(error);
  // One test ride anywhere in the session refuses the whole recording, even if another ride in it
  // ended properly.
  if (watcher.testRide()) return Refuse("a test ride (/Radfahrt) does not count");
  // cutOff only chooses the wording here: a recording with one finished ride and a second one cut
  // off is accepted for the first.
  if (!watcher.best()) {
    return Refuse(watcher.cutOff() ? "the recording stops before its ride ends: it was cut off"
                                   : "the recording ends no ride: no crash and no finish in it");
  }
  ReplayVerdict verdict;
  verdict.accepted = true;
  verdict.ride = *watcher.best();
  return verdict;
}
