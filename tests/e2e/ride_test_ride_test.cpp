// A whole test ride, read from the trace of a headless run: the start, the
// countdown, the climb of the speed, the finish and the rest behind it, and
// the screens that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game_run.h"

namespace {

constexpr long long kStartRoadPosition = 0x245C00;
constexpr long long kFadeFrames = 33;
constexpr long long kEndWaitFrames = 105;

// Into the ride from the title: Enter, then Esc on the first page.
const char kIntoTheRide[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n";

struct RideFrames {
  long long first = -1;     // first frame of the ride screen
  long long last = -1;      // last frame of the ride screen
  long long movesOff = -1;  // first frame with the road moved
  long long finish = -1;    // first frame with progress 99
  long long rest = -1;      // first frame at progress 99 and speed 0
};

RideFrames FindRideFrames(const e2e::GameRun& run) {
  RideFrames f;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") {
      if (f.first >= 0) break;
      continue;
    }
    const long long frame = line.Number("frame");
    if (f.first < 0) f.first = frame;
    f.last = frame;
    if (f.movesOff < 0 && line.Number("roadPosition") != kStartRoadPosition) f.movesOff = frame;
    if (f.finish < 0 && line.Number("progress") == 99) f.finish = frame;
    if (f.rest < 0 && line.Number("progress") == 99 && line.Number("speed") == 0) f.rest = frame;
  }
  return f;
}

std::vector<std::string> ScreensAfter(const e2e::GameRun& run, long long frame) {
  std::vector<std::string> screens;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Number("frame") <= frame) continue;
    if (screens.empty() || screens.back() != line.Text("screen"))
      screens.push_back(line.Text("screen"));
  }
  return screens;
}

// A test ride from the title to the screens after it; a key leaves the
// result screen well after the ride has ended.
e2e::GameRunOptions WholeTestRide() {
  e2e::GameRunOptions options;
  options.gameArgs = {"/Radfahrt"};
  options.input = std::string(kIntoTheRide) + "11700 key tap enter\n";
  options.frames = 11900;
  return options;
}

TEST(TestRide, RidesThroughToTheFinishWithoutEndingAtAnObstacle) {
  const e2e::GameRun run = e2e::RunGame(WholeTestRide());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(run.badTraceLines.empty());
  const RideFrames f = FindRideFrames(run);
  ASSERT_GE(f.first, 0);
  ASSERT_GE(f.rest, 0) << "the ride never came to rest";

  // The first pass ends with the fade in; the road stands for 70 passes and
  // moves off in the 71st, one pass a frame from then on.
  const long long pass1 = f.movesOff - 70;
  EXPECT_GE(pass1 - f.first, kFadeFrames - 1);
  EXPECT_LE(pass1 - f.first, kFadeFrames + 2);
  EXPECT_EQ(run.trace[f.movesOff].Number("roadPosition"), kStartRoadPosition - 128);
  EXPECT_EQ(run.trace[f.movesOff].Number("speed"), 128);
  EXPECT_EQ(f.finish - f.movesOff, 10987 - 71);
  EXPECT_EQ(run.trace[f.finish].Number("speed"), 310);
  EXPECT_EQ(f.rest - f.finish, 11065 - 10987);
  EXPECT_EQ(run.trace[f.rest].Number("viewY") >> 5, 59);

  // Straight up the middle the bicycle goes through parked cars and the
  // like; each contact counts once, never sooner than 35 frames after the
  // last counted one.
  long long speed = 0;
  long long hits = 0;
  long long lastHit = -1000;
  for (long long frame = f.first; frame <= f.rest; ++frame) {
    const testing_trace::TraceLine& line = run.trace[frame];
    if (line.Number("hitCount") != hits) {
      ASSERT_EQ(line.Number("hitCount"), hits + 1) << "frame " << frame;
      ASSERT_GE(frame - lastHit, 35) << "frame " << frame;
      hits = line.Number("hitCount");
      lastHit = frame;
    }
    ASSERT_EQ(line.Number("flowStatus"), 0) << "frame " << frame;
    if (frame < f.finish) {
      ASSERT_GE(line.Number("speed"), speed)
          << "the speed falls before the finish, frame " << frame;
      ASSERT_LE(line.Number("speed") - speed, 2) << "frame " << frame;
    } else if (frame > f.finish) {
      ASSERT_EQ(speed - line.Number("speed"), speed >= 4 ? 4 : speed) << "frame " << frame;
    }
    speed = line.Number("speed");
    ASSERT_GE(line.Number("riderX"), 1408);
    ASSERT_LE(line.Number("riderX"), 19072);
  }

  EXPECT_GT(hits, 0) << "the ride went through no obstacle at all";

  // The last picture stays for the end wait and the fade out, then the
  // result and the name entry for a score above 0 in an empty table.
  EXPECT_GE(f.last - f.rest, kEndWaitFrames + kFadeFrames - 2);
  EXPECT_LE(f.last - f.rest, kEndWaitFrames + kFadeFrames + 3);
  const std::vector<std::string> after = ScreensAfter(run, f.last);
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "result") << "no crash screen after the finish";
  EXPECT_EQ(after[1], "nameEntry");
}

// Eight entries of the same score, as DIE_ZEPO.HI holds them.
std::string TableOfEight(long long score) {
  std::string file;
  for (int entry = 0; entry < 8; ++entry) {
    std::string name = "Fahrer ";
    name += static_cast<char>('1' + entry);
    name.resize(21, '\0');
    file += name;
    file += static_cast<char>(score & 0xFF);
    file += static_cast<char>((score >> 8) & 0xFF);
  }
  return file;
}

TEST(TestRide, NameEntryOnlyForAScoreNotBelowTheLastEntry) {
  e2e::GameRunOptions options = WholeTestRide();
  const e2e::GameRun first = e2e::RunGame(options);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const RideFrames f = FindRideFrames(first);
  ASSERT_GE(f.rest, 0);
  const long long score = first.trace[f.last].Number("deliveries") + 99;

  struct Case {
    long long lastEntry;
    const char* next;
  };
  const Case cases[] = {{score, "nameEntry"}, {score + 1, "highscores"}};
  for (const Case& c : cases) {
    options.highscores = TableOfEight(c.lastEntry);
    const e2e::GameRun run = e2e::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> after = ScreensAfter(run, FindRideFrames(run).last);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[0], "result");
    EXPECT_EQ(after[1], c.next) << "score " << score << ", last entry " << c.lastEntry;
  }
}

}  // namespace
