/*
 * Checks how parsed command-line options, a default clock and the input files they name become one
 * plan for a run. Each test writes or uses small files in a scratch game directory, parses an
 * argument list and hands the options to PlanRun, which either fills the plan or returns false
 * with a message. A replay supplies its clock, arguments, ticks and end, and what the command line
 * says outright goes before them. The error texts are compared whole, so rewording a message means
 * changing it here too.
 */
#include "host/desktop/run_plan.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "support/test_pc.h"

namespace {

class RunPlanTest : public ::testing::Test {
 protected:
  // The directory doubles as a game directory, hence the DATA folder. The two recordings differ in
  // what the tests turn on: ride.rec carries a game argument but no end line, ended.rec has an end
  // line and no argument. The streams are temporaries, so every file is closed before a test reads
  // it.
  void SetUp() override {
    dir = testing_pc::ScratchDirectory("run-plan");
    std::filesystem::create_directories(dir / "DATA");
    std::ofstream(dir / "ride.rec")
        << "# die-zepo recording clock 06:45:12.34 arguments /Radfahrt\n"
           "# frame 100 tick 35920000\n"
           "100 key down enter\n";
    std::ofstream(dir / "ended.rec") << "# die-zepo recording clock 06:45:12.34 arguments\n"
                                        "# frame 100 tick 35920000\n"
                                        "100 key down enter\n"
                                        "# end frame 2345\n";
    std::ofstream(dir / "script.txt") << "5 key tap esc\n";
    std::ofstream(dir / "broken.txt") << "5 key tap esc\n6 key tap nothing\n";
  }

  HostOptions Options(std::vector<std::string> args) {
    // Goes in front, so a test lists only the options it is about and a trailing game argument
    // stays last.
    args.insert(args.begin(), {"--dir", dir.string()});
    ParsedOptions parsed = ParseHostOptions(args);
    EXPECT_EQ(parsed.error, "");
    return parsed.options;
  }

  std::filesystem::path dir;
};

// Four different values, none of them found in the recordings' clocks, so a single field tells
// which clock was taken.
const pc::DosTime kDefaultClock{1, 2, 3, 4};

TEST_F(RunPlanTest, AReplayBringsItsClockAndGameArgumentsAndTakesNoLiveKeys) {
  RunPlan plan;
  std::string error;
  ASSERT_TRUE(
      PlanRun(Options({"--replay", (dir / "ride.rec").string()}), kDefaultClock, plan, error))
      << error;
  EXPECT_EQ(plan.config.clock.hours, 6);
  EXPECT_EQ(plan.config.clock.hundredths, 34);
  EXPECT_EQ(plan.gameArguments, std::vector<std::string>{"/Radfahrt"});
  ASSERT_EQ(plan.driver.script.size(), 1u);
  EXPECT_EQ(plan.driver.script[0].frame, 100u);
  // Frame 100 must be in the map: at() throws when it is missing, which fails the test.
  EXPECT_EQ(plan.driver.expectedTicks.at(100), 35920000u);
  EXPECT_FALSE(plan.driver.acceptLiveInput);
  EXPECT_EQ(plan.driver.recordingHeader.gameArguments, plan.gameArguments);
}

TEST_F(RunPlanTest, TheCommandLineOverridesWhatTheReplayRecorded) {
  RunPlan plan;
  std::string error;
  // Both values are given here and in the recording, 23 against 6 o'clock and /v against
  // /Radfahrt. The arguments replace the recorded ones and are not added to them.
  ASSERT_TRUE(
      PlanRun(Options({"--replay", (dir / "ride.rec").string(), "--clock", "23:00:00.00", "/v"}),
              kDefaultClock, plan, error))
      << error;
  EXPECT_EQ(plan.config.clock.hours, 23);
  EXPECT_EQ(plan.gameArguments, std::vector<std::string>{"/v"});
}

TEST_F(RunPlanTest, AScriptRunStartsAtTheDefaultClockInTheGameDirectory) {
  RunPlan plan;
  std::string error;
  ASSERT_TRUE(PlanRun(
      Options({"--input", (dir / "script.txt").string(), "--frames", "9", "--record", "out.rec"}),
      kDefaultClock, plan, error))
      << error;
  EXPECT_EQ(plan.config.clock.minutes, 2);
  EXPECT_EQ(plan.config.currentDirectory, dir.string());
  EXPECT_EQ(plan.config.dataDirectory, dir.string());
  EXPECT_TRUE(plan.driver.acceptLiveInput);
  EXPECT_EQ(plan.driver.script.size(), 2u);  // the tap's press and release
  EXPECT_EQ(plan.driver.frames, std::optional<uint64_t>{9});
  // The record path is passed on as typed, not joined to the game directory.
  EXPECT_EQ(plan.driver.recordFile, "out.rec");
  EXPECT_EQ(plan.driver.recordingHeader.clock.seconds, 3);
}

TEST_F(RunPlanTest, AReplayPowersOffWhereItsSessionEndedUnlessFramesSays) {
  struct Case {
    std::vector<std::string> args;
    std::optional<uint64_t> frames;
  };
  const std::string ended = (dir / "ended.rec").string();
  const std::string old = (dir / "ride.rec").string();  // older than the end line
  // The order of precedence: --frames first, then the recording's end line, then, when headless, a
  // minute after the last event. For ride.rec that event is in frame 100, and 60 seconds of 70
  // frames make 4300. ended.rec given through --input gets no limit, because its end line is only
  // a comment there.
  const Case cases[] = {
      {{"--replay", ended}, 2345},
      {{"--headless", "--replay", ended}, 2345},
      {{"--replay", ended, "--frames", "50"}, 50},
      {{"--headless", "--replay", old}, 100 + 60 * 70},  // a minute after its last event
      {{"--headless", "--replay", old, "--frames", "9000"}, 9000},
      {{"--replay", old}, std::nullopt},                 // a window plays on until it is closed
      {{"--headless", "--input", ended}, std::nullopt},  // a script has no end of its own
  };
  for (const Case& c : cases) {
    RunPlan plan;
    std::string error;
    ASSERT_TRUE(PlanRun(Options(c.args), kDefaultClock, plan, error)) << error;
    EXPECT_EQ(plan.driver.frames, c.frames) << testing::PrintToString(c.args);
  }
}

TEST_F(RunPlanTest, UnreadableOrMalformedInputIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  std::filesystem::create_directory(dir / "folder");
  std::ofstream(dir / "huge.txt") << "1 key tap a\n";
  // Grows the file to one byte over the limit, the smallest size that has to be refused; its valid
  // first line shows that size alone decides.
  std::filesystem::resize_file(dir / "huge.txt", kInputFileLimit + 1);
  ::mkfifo((dir / "pipe").c_str(), 0600);
  // Nobody writes to the pipe, so a plain blocking open for reading would hang the test: the kind
  // of file has to be checked first. Line numbers in messages count from 1, so the second line of
  // broken.txt is ":2:". script.txt is a good script, but as a replay it is refused for lacking
  // the header.
  const Case cases[] = {
      {{"--input", (dir / "absent.txt").string()},
       "cannot read " + (dir / "absent.txt").string() + ": No such file or directory"},
      {{"--input", (dir / "folder").string()},
       "cannot read " + (dir / "folder").string() + ": it is a directory"},
      {{"--replay", (dir / "folder").string()},
       "cannot read " + (dir / "folder").string() + ": it is a directory"},
      {{"--input", (dir / "pipe").string()},
       "cannot read " + (dir / "pipe").string() +
           ": it is not a regular file (a pipe, a device or a socket)"},
      {{"--input", (dir / "huge.txt").string()},
       "cannot read " + (dir / "huge.txt").string() + ": it is larger than 16777216 bytes"},
      {{"--input", (dir / "broken.txt").string()},
       (dir / "broken.txt").string() + ":2: unknown key name 'nothing'"},
      {{"--replay", (dir / "script.txt").string()},
       (dir / "script.txt").string() +
           ":1: not a recording (its first line names the clock and the arguments)"},
  };
  for (const Case& c : cases) {
    RunPlan plan;
    std::string error;
    EXPECT_FALSE(PlanRun(Options(c.args), kDefaultClock, plan, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
