// The headless program: the same command line and input give the same run,
// frame for frame and picture for picture; a recording plays back exactly;
// a wrong command line is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/game_run.h"

namespace {

// Past the title screen and the first instruction page into a ride, steering
// into a parked car, and on through the crash to the result screen.
const char* const kRideScript =
    "100 key down enter\n"
    "104 key up enter\n"
    "260 key down esc\n"
    "264 key up esc\n"
    "400 key down right\n"
    "430 key up right\n"
    "440 key down left\n"
    "445 key up left\n"
    "620 key tap space\n";

// Frames count from 0, so a run ends with frame 899, which is also the last shot in RideOptions;
// the final script event at 620 leaves 279 more frames to compare.
constexpr uint64_t kRideFrames = 900;

using testing_files::ReadWholeFile;

// Flattens each trace line to its screen name followed by every numeric field as " name=value", so
// whole runs compare as vectors of strings. Text fields other than "screen" do not take part.
std::vector<std::string> TraceTexts(const e2e::GameRun& run) {
  std::vector<std::string> lines;
  for (const testing_trace::TraceLine& line : run.trace) {
    std::string text = line.Text("screen");
    for (const auto& field : line.numbers)
      text += " " + field.first + "=" + std::to_string(field.second);
    lines.push_back(text);
  }
  return lines;
}

// Runs built here differ only in their name; script, clock, length and shots are shared, so a
// difference between two runs cannot come from their options.
e2e::GameRunOptions RideOptions(const std::string& name) {
  e2e::GameRunOptions options;
  options.name = name;
  options.input = kRideScript;
  options.frames = kRideFrames;
  options.clock = "06:30:00.42";
  options.shots = {{150, "page.png"}, {440, "ride.png"}, {899, "last.png"}};
  return options;
}

TEST(HostDeterminism, TwoRunsOfOneScriptAreTheSameFrameForFrame) {
  e2e::GameRun first = e2e::RunGame(RideOptions("first"));
  e2e::GameRun second = e2e::RunGame(RideOptions("second"));
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(first.badTraceLines.empty());
  // The length must hold before the loop and the fixed indices below may read the trace.
  ASSERT_EQ(first.trace.size(), kRideFrames);
  for (uint64_t frame = 0; frame < kRideFrames; ++frame) {
    // Numbering from 0 without gaps lets an index stand for a frame: trace[440] is frame 440, the
    // one shot as ride.png.
    ASSERT_EQ(first.trace[frame].Number("frame"), static_cast<long long>(frame));
  }
  EXPECT_EQ(TraceTexts(first), TraceTexts(second));
  EXPECT_EQ(first.trace[440].Text("screen"), "ride") << "the script is meant to reach a ride";
  EXPECT_TRUE(first.trace[440].Has("riderX"));
  for (const char* shot : {"page.png", "ride.png", "last.png"}) {
    const std::string picture = ReadWholeFile(first.Shot(shot));
    // Two empty pictures would compare equal, so the size is checked first.
    EXPECT_GT(picture.size(), 100u) << shot;
    // Comparing inside EXPECT_TRUE keeps binary picture data out of the failure message.
    EXPECT_TRUE(picture == ReadWholeFile(second.Shot(shot))) << shot << " differs between the runs";
  }
  EXPECT_TRUE(ReadWholeFile(first.Shot("page.png")) != ReadWholeFile(first.Shot("ride.png")))
      << "the instruction page and the ride look the same";
}

TEST(HostDeterminism, ARecordingReplaysTheSameRun) {
  e2e::GameRunOptions recorded = RideOptions("recorded");
  // The process id keeps test processes running at the same time from sharing a recording.
  const std::filesystem::path recording =
      std::filesystem::temp_directory_path() /
      ("zepo-e2e-recording-" + std::to_string(::getpid()) + ".txt");
  recorded.hostOptions = {"--record", recording.string()};
  recorded.gameArgs = {"/Radfahrt"};
  e2e::GameRun original = e2e::RunGame(recorded);
  ASSERT_EQ(original.exitCode, 0) << original.err;

  // Input, clock and game arguments are not set here; the matching trace must come from the
  // recording. The frame limit is repeated so that both traces have equal length.
  e2e::GameRunOptions replayed;
  replayed.name = "replayed";
  replayed.frames = kRideFrames;
  replayed.shots = recorded.shots;
  replayed.hostOptions = {"--replay", recording.string()};
  e2e::GameRun replay = e2e::RunGame(replayed);
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(replay.err, "");
  EXPECT_EQ(TraceTexts(replay), TraceTexts(original));
  EXPECT_TRUE(ReadWholeFile(replay.Shot("last.png")) == ReadWholeFile(original.Shot("last.png")))
      << "the last picture of the replay differs";
  std::filesystem::remove(recording);
}

TEST(HostCommandLine, AWrongCommandLineExitsTwoWithTheUsage) {
  // An unknown option, an hour beyond 23, a shot with a frame but no file name, and a scale of
  // zero.
  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"}, {"--clock", "25:00:00.00"}, {"--shot", "10"}, {"--scale", "0"}};
  for (const auto& options : wrong) {
    e2e::GameRunOptions bad;
    bad.frames = 5;
    bad.hostOptions = options;
    e2e::GameRun run = e2e::RunGame(bad);
    EXPECT_EQ(run.exitCode, 2) << options[0];
    EXPECT_NE(run.err.find("usage: die-zepo"), std::string::npos) << options[0];
    EXPECT_TRUE(run.trace.empty()) << options[0];
  }
}

TEST(HostCommandLine, AFaultyScriptNamesItsLineAndNothingRuns) {
  e2e::GameRunOptions bad;
  bad.frames = 5;
  bad.input = "10 key tap enter\n11 key tap shift\n";
  e2e::GameRun run = e2e::RunGame(bad);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("input.txt:2: unknown key name 'shift'"), std::string::npos) << run.err;
  EXPECT_TRUE(run.trace.empty());
}

TEST(HostCommandLine, GameArgumentsReachTheGameUnchanged) {
  e2e::GameRunOptions banner;
  banner.frames = 20;
  banner.gameArgs = {"/v"};
  e2e::GameRun run = e2e::RunGame(banner);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Searching backwards from position 0 can match only at the very start, so 0 means the output
  // begins with the banner.
  EXPECT_EQ(run.out.rfind("Die Zepo V1.00  vom 12.03.1996  17.30 Uhr  \n\r", 0), 0u) << run.out;
  ASSERT_EQ(run.trace.size(), 20u);
  EXPECT_EQ(run.trace[19].Text("screen"), "banner");

  // Only the letter's case changes: were arguments lowercased on the way, this run would print the
  // banner too.
  banner.gameArgs = {"/V"};
  e2e::GameRun other = e2e::RunGame(banner);
  EXPECT_EQ(other.out, "");
}

}  // namespace
