// Riding against a ghost, through the real program: the player's ride stays
// what it is without one, the ghost's bicycle stands where its own headless
// picture showed it (shifted by the difference of the two views), a marker
// names it at the edge when it is out of view, it fades out where it
// crashed, and a ghost the program cannot ride the same way is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "host/core/ghost_rider.h"
#include "host/image/png_reader.h"
#include "ride/ride_outcome.h"

namespace {

namespace fs = std::filesystem;

const char* const kPerfectRide = ZEPO_SOURCE_DIR "/assets/replays/perfect-ride.rec";
constexpr int kPictureWidth = 320, kPictureHeight = 200;
// In the shipped ride, the rider sits waiting until frame 300: the player's
// versions pause there.
constexpr uint64_t kPauseFrame = 300;

// The shipped ride's events as an input script, the player pausing at
// frame 300 until release and every later event shifted by shift frames,
// so that the ride goes on as it would have, shift frames late.
std::string PausedRide(uint64_t release, uint64_t shift) {
  std::istringstream lines(e2e::ReadWholeFile(kPerfectRide));
  std::vector<std::pair<uint64_t, std::string>> events;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    uint64_t frame = std::stoull(line.substr(0, line.find(' ')));
    if (frame >= kPauseFrame) frame += shift;
    events.emplace_back(frame, line.substr(line.find(' ')));
  }
  events.emplace_back(kPauseFrame, " key tap p");
  events.emplace_back(release, " key tap p");
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string script;
  for (const auto& event : events) script += std::to_string(event.first) + event.second + "\n";
  return script;
}

// The shipped ride's first events only: the rider stops steering and crashes.
std::string CrashingRide() {
  std::istringstream lines(e2e::ReadWholeFile(kPerfectRide));
  std::string script;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#' && std::stoull(line.substr(0, line.find(' '))) < 1000) {
      script += line + "\n";
    }
  }
  return script;
}

PngPicture Picture(const fs::path& path) {
  PngPicture picture;
  EXPECT_TRUE(ReadPng(path.string(), picture)) << path;
  EXPECT_EQ(picture.width, kPictureWidth);
  EXPECT_EQ(picture.height, kPictureHeight);
  return picture;
}

const uint8_t* PixelAt(const PngPicture& picture, int x, int y) {
  return &picture.rgb[3 * (static_cast<size_t>(y) * picture.width + x)];
}

struct ChangedPixel {
  int x, y;
};

std::vector<ChangedPixel> Differences(const PngPicture& with, const PngPicture& without) {
  std::vector<ChangedPixel> changed;
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      if (!std::equal(PixelAt(with, x, y), PixelAt(with, x, y) + 3, PixelAt(without, x, y))) {
        changed.push_back({x, y});
      }
    }
  }
  return changed;
}

// The ghost's colour that a pixel shows over what lay under it, at opacity.
int Over(int result, int under, int opacity) { return under + (result - under) * 256 / opacity; }

int Brightness(const uint8_t* rgb) { return std::max(1, (3 * rgb[0] + 6 * rgb[1] + rgb[2]) / 10); }

int ScreenTop(const testing_trace::TraceLine& line) {
  return static_cast<int>(line.Number("viewY")) / 2;
}

struct GhostRuns {
  e2e::GameRun ghost, without, with;
};

// The ghost's recording played alone, the player without and with it, each
// with pictures of frames.
GhostRuns RideAgainst(const std::string& ghostRecording, const std::string& player,
                      const std::vector<uint64_t>& frames, uint64_t length,
                      const std::string& name) {
  auto options = [&](const std::string& run) {
    e2e::GameRunOptions o;
    o.frames = length;
    o.name = name + "-" + run;
    for (uint64_t frame : frames) o.shots.push_back({frame, std::to_string(frame) + ".png"});
    return o;
  };
  GhostRuns runs;
  e2e::GameRunOptions ghost = options("ghost");
  ghost.hostOptions = {"--replay", ghostRecording};
  runs.ghost = e2e::RunGame(ghost);
  e2e::GameRunOptions without = options("without");
  without.input = player;
  runs.without = e2e::RunGame(without);
  e2e::GameRunOptions with = options("with");
  with.input = player;
  with.hostOptions = {"--ghost", ghostRecording};
  runs.with = e2e::RunGame(with);
  for (const e2e::GameRun* run : {&runs.ghost, &runs.without, &runs.with}) {
    EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(run->err, "");
  }
  return runs;
}

// A recording of the crashing ride, made by the program itself; each test
// makes its own (the tests run side by side).
std::string CrashRecording(const std::string& test) {
  e2e::GameRunOptions options;
  options.input = CrashingRide();
  options.frames = 3200;
  options.name = "crash-recording-" + test;
  const fs::path recording = fs::temp_directory_path() / ("die-zepo-ghost-crash-" + test + ".rec");
  options.hostOptions = {"--record", recording.string()};
  const e2e::GameRun run = e2e::RunGame(options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return recording.string();
}

// The first ride frame with a collision.
uint64_t CrashFrame(const e2e::GameRun& run) {
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") == "ride" && line.Number("flowStatus") != 0) {
      return static_cast<uint64_t>(line.Number("frame"));
    }
  }
  return 0;
}

TEST(Ghost, PlayersRideAndRecordingAreTheSameWithAndWithoutIt) {
  std::string recordings[2], traces[2];
  for (int withGhost = 0; withGhost < 2; ++withGhost) {
    e2e::GameRunOptions options;
    options.input = PausedRide(310, 10);
    options.frames = 3000;
    options.name = withGhost ? "same-with" : "same-without";
    const fs::path recording = fs::temp_directory_path() / (options.name + ".rec");
    options.hostOptions = {"--record", recording.string()};
    if (withGhost) options.hostOptions.insert(options.hostOptions.end(), {"--ghost", kPerfectRide});
    const e2e::GameRun run = e2e::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    recordings[withGhost] = e2e::ReadWholeFile(recording);
    traces[withGhost] = e2e::ReadWholeFile(run.folder / "trace.jsonl");
  }
  EXPECT_FALSE(recordings[0].empty());
  EXPECT_EQ(recordings[0], recordings[1]);
  EXPECT_EQ(traces[0], traces[1]);
}

// Both ride from the same frame; the player paused for ten frames, so the
// ghost rides some twenty lines ahead, at its own line across the road.
TEST(Ghost, ItsBicycleStandsWhereItsOwnPictureShowsItShiftedByTheViews) {
  const std::vector<uint64_t> frames = {330, 480, 760, 1200, 2000};
  const GhostRuns runs = RideAgainst(kPerfectRide, PausedRide(310, 10), frames, 2100, "beside");
  int shifted = 0;
  for (uint64_t frame : frames) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ASSERT_EQ(runs.with.trace.at(frame).Text("screen"), "ride");
    ASSERT_EQ(runs.ghost.trace.at(frame).Text("screen"), "ride");
    const int shiftY = ScreenTop(runs.ghost.trace[frame]) - ScreenTop(runs.without.trace[frame]);
    shifted += shiftY != 0;
    const std::string shot = std::to_string(frame) + ".png";
    const PngPicture own = Picture(runs.ghost.Shot(shot));
    const PngPicture without = Picture(runs.without.Shot(shot));
    const PngPicture with = Picture(runs.with.Shot(shot));
    const std::vector<ChangedPixel> changed = Differences(with, without);
    ASSERT_GT(changed.size(), 80u) << "hardly any ghost";
    long long sumX = 0;
    for (const ChangedPixel& pixel : changed) {
      const int ownY = pixel.y - shiftY;
      ASSERT_TRUE(ownY >= 0 && ownY < kPictureHeight) << pixel.x << "," << pixel.y;
      const uint8_t* result = PixelAt(with, pixel.x, pixel.y);
      const uint8_t* under = PixelAt(without, pixel.x, pixel.y);
      const int light = 128 + Brightness(PixelAt(own, pixel.x, ownY)) / 2;
      const int expected[3] = {kGhostRed * light / 255, kGhostGreen * light / 255,
                               kGhostBlue * light / 255};
      for (int c = 0; c < 3; ++c) {
        ASSERT_NEAR(Over(result[c], under[c], kGhostOpacity), expected[c], 4)
            << "pixel " << pixel.x << "," << pixel.y << " channel " << c;
      }
      sumX += pixel.x;
    }
    const long long ghostX = runs.ghost.trace[frame].Number("riderX") / 64;
    EXPECT_NEAR(static_cast<double>(sumX / static_cast<long long>(changed.size())),
                static_cast<double>(ghostX), 6);
  }
  EXPECT_GT(shifted, 0) << "the views never differed: the shift was not tested";
}

struct EdgeCase {
  const char* name;
  bool crashingGhost;  // else the shipped ride, against a player who paused long
  bool ahead;          // the marker at the top edge, else at the bottom
};

class GhostMarker : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(GhostMarker, StandsAtTheEdgeTowardsTheGhostWithItsDistance) {
  const EdgeCase& edge = GetParam();
  const std::string ghost =
      edge.crashingGhost ? CrashRecording(edge.name) : std::string(kPerfectRide);
  const std::string player =
      edge.crashingGhost ? e2e::ReadWholeFile(kPerfectRide) : PausedRide(600, 300);
  uint64_t frame = 800;
  if (edge.crashingGhost) {
    e2e::GameRunOptions alone;
    alone.hostOptions = {"--replay", ghost};
    alone.frames = 3200;
    alone.name = std::string("marker-crash-") + edge.name;
    frame = CrashFrame(e2e::RunGame(alone)) + kGhostFadeFrames * 3 / 4;
    ASSERT_GT(frame, 1000u);
  }
  const GhostRuns runs = RideAgainst(ghost, player, {frame}, frame + 2, edge.name);
  const std::string shot = std::to_string(frame) + ".png";
  const std::vector<ChangedPixel> changed =
      Differences(Picture(runs.with.Shot(shot)), Picture(runs.without.Shot(shot)));
  ASSERT_GT(changed.size(), 10u);
  const auto [top, bottom] = std::minmax_element(
      changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
  if (edge.ahead) {
    EXPECT_EQ(top->y, 0);
    EXPECT_LT(bottom->y, 14);
  } else {
    EXPECT_GT(top->y, kPictureHeight - 15);
    EXPECT_EQ(bottom->y, kPictureHeight - 1);
  }
  // The arrow's tip points at the ghost's line across the road.
  const ChangedPixel tip = edge.ahead ? *top : *bottom;
  const long long ghostX = runs.ghost.trace[frame].Number("riderX", 0) / 64;
  if (!edge.crashingGhost) {
    EXPECT_NEAR(tip.x, static_cast<double>(ghostX), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, GhostMarker,
                         ::testing::Values(EdgeCase{"ahead", false, true},
                                           EdgeCase{"behind", true, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The ghost crashed: it stays where it ended, falls behind as the player
// rides on, paler from frame to frame, and is gone once it has faded.
TEST(Ghost, FadesOutWhereItCrashed) {
  const std::string ghost = CrashRecording("fade");
  e2e::GameRunOptions alone;
  alone.hostOptions = {"--replay", ghost};
  alone.frames = 3200;
  alone.name = "fade-alone";
  const uint64_t crash = CrashFrame(e2e::RunGame(alone));
  ASSERT_GT(crash, 1000u);
  const std::vector<uint64_t> frames = {crash + 2, crash + 20, crash + kGhostFadeFrames + 2};
  const GhostRuns runs =
      RideAgainst(ghost, e2e::ReadWholeFile(kPerfectRide), frames, crash + 80, "fade");
  double strength[2] = {0, 0};
  double centreY[2] = {0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string shot = std::to_string(frames[i]) + ".png";
    const PngPicture with = Picture(runs.with.Shot(shot));
    const PngPicture without = Picture(runs.without.Shot(shot));
    const std::vector<ChangedPixel> changed = Differences(with, without);
    if (i == 2) {
      EXPECT_TRUE(changed.empty()) << changed.size() << " pixels still show the ghost";
      continue;
    }
    ASSERT_GT(changed.size(), 40u);
    for (const ChangedPixel& pixel : changed) {
      const uint8_t* a = PixelAt(with, pixel.x, pixel.y);
      const uint8_t* b = PixelAt(without, pixel.x, pixel.y);
      strength[i] += std::abs(a[2] - b[2]) + std::abs(a[0] - b[0]);
      centreY[i] += pixel.y;
    }
    strength[i] /= static_cast<double>(changed.size());
    centreY[i] /= static_cast<double>(changed.size());
  }
  EXPECT_LT(strength[1], strength[0] * 0.9) << "it did not fade";
  // It kept its place on the road: it moved down the screen as far as the player's view moved on.
  const int viewMoved =
      ScreenTop(runs.without.trace[frames[0]]) - ScreenTop(runs.without.trace[frames[1]]);
  EXPECT_GT(viewMoved, 10);
  EXPECT_NEAR(centreY[1] - centreY[0], viewMoved, 2.5);
}

struct RefusedCase {
  const char* name;
  std::string recording;  // "" = no such file
  const char* message;
};

class RefusedGhost : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGhost, EndsTheProgramWithItsReason) {
  const RefusedCase& refused = GetParam();
  const fs::path file =
      fs::temp_directory_path() / (std::string("die-zepo-refused-") + refused.name);
  fs::remove(file);
  if (!refused.recording.empty()) std::ofstream(file, std::ios::binary) << refused.recording;
  e2e::GameRunOptions options;
  options.name = std::string("refused-") + refused.name;
  options.frames = 10;
  options.hostOptions = {"--ghost", file.string()};
  const e2e::GameRun run = e2e::RunGame(options);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
  EXPECT_TRUE(run.trace.empty()) << "the player's game started";
}

std::string WithBuildLine(const std::string& line) {
  std::string text = e2e::ReadWholeFile(kPerfectRide);
  return text.insert(text.find('\n') + 1, line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGhost,
    ::testing::Values(
        RefusedCase{"another_data",
                    WithBuildLine("# build " ZEPO_PROJECT_VERSION " data 0123456789abcdef"),
                    "was ridden on another build of the game"},
        RefusedCase{"another_program", WithBuildLine("# build 0.0.1 data 0123456789abcdef"),
                    "was ridden on another build of the game"},
        RefusedCase{"not_a_recording", "54 key tap enter\n", "not a recording"},
        RefusedCase{"no_ride", "# die-zepo recording clock 00:00:00.00 arguments\n54 key tap esc\n",
                    "holds no ride"},
        RefusedCase{"missing", "", "cannot read the ghost"},
        RefusedCase{"endless",
                    "# die-zepo recording clock 00:00:00.00 arguments\n54 key tap enter\n"
                    "999999999999 key tap esc\n",
                    "longer than the half hour"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A ride that enters the table is kept beside it, and --ghost best rides it.
TEST(Ghost, BestIsTheKeptRideThatEnteredTheTable) {
  e2e::GameRunOptions options;
  options.input = e2e::ReadWholeFile(kPerfectRide);
  options.frames = 12000;
  options.name = "kept";
  const fs::path recording = fs::temp_directory_path() / "die-zepo-kept-session.rec";
  options.hostOptions = {"--record", recording.string()};
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(run.gameDir / "FAHRTEN"))
    kept.push_back(entry.path());
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 2u);  // the recording and the table it began with
  EXPECT_EQ(kept[0].extension(), ".hi");
  EXPECT_EQ(kept[1].extension(), ".rec");
  const std::string keptText = e2e::ReadWholeFile(kept[1]);
  EXPECT_EQ(e2e::ReadWholeFile(recording).rfind(keptText, 0), 0u)
      << "not the session up to the ride";
  int score = -1;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") continue;
    score = RideScore(static_cast<int16_t>(line.Number("deliveries")),
                      static_cast<int16_t>(line.Number("progress")));
  }
  EXPECT_EQ(kept[1].filename().string().substr(0, 6),
            (std::ostringstream() << std::setw(5) << std::setfill('0') << score).str() + "-")
      << "named for another score";

  e2e::GameRunOptions best;
  best.name = "kept-best";
  best.input = PausedRide(310, 10);
  best.frames = 500;
  best.shots = {{480, "best.png"}};
  best.hostOptions = {"--ghost", "best"};
  best.prepare = [&](const fs::path& gameDir) {
    fs::copy(run.gameDir / "FAHRTEN", gameDir / "FAHRTEN");
  };
  const e2e::GameRun withBest = e2e::RunGame(best);
  ASSERT_EQ(withBest.exitCode, 0) << withBest.err;
  best.name = "kept-none";
  best.hostOptions = {};
  const e2e::GameRun without = e2e::RunGame(best);
  EXPECT_GT(
      Differences(Picture(withBest.Shot("best.png")), Picture(without.Shot("best.png"))).size(),
      80u);

  best.name = "kept-empty";
  best.hostOptions = {"--ghost", "best"};
  best.prepare = nullptr;
  const e2e::GameRun empty = e2e::RunGame(best);
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_NE(empty.err.find("no ride of the local highscore table is kept"), std::string::npos)
      << empty.err;
}

}  // namespace
