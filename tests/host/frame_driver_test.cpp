// What every host does as a frame begins: trace lines for frames 0..N-1,
// pictures at their frames, power off when frame N begins.
#include "host/desktop/frame_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "driver_run.h"
#include "e2e/game_run.h"
#include "support/test_pc.h"

namespace {

using testing_files::ReadWholeFile;

// Gives each test a scratch directory, used both to power on the test PC and to hold the files the
// driver writes.
class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_pc::ScratchDirectory("frame-driver"); }

  // Plays a whole session through RunDriver, which idles until the power goes off, so the setup
  // needs a frame limit. Returns what Finish reported, empty when all went well, and keeps the
  // last frame for the test to look at.
  std::string Run(const FrameDriverSetup& setup) {
    driver_run::Result result = driver_run::RunDriver(setup, dir);
    lastFrame = result.lastFrame;
    return result.problems;
  }

  std::filesystem::path dir;
  uint64_t lastFrame = 0;
};

TEST_F(FrameDriverTest, TheFrameLimitEndsTheRunAsThatFrameBegins) {
  FrameDriverSetup setup;
  setup.frames = 6;
  setup.traceFile = (dir / "trace.jsonl").string();
  EXPECT_EQ(Run(setup), "");
  // The retrace of frame 6 still reaches the host and the run stops there, so the last frame is 6
  // while the trace holds six lines, 0 to 5.
  EXPECT_EQ(lastFrame, 6u);
  const testing_trace::Trace trace = testing_trace::ReadTrace(dir / "trace.jsonl");
  // The message is evaluated only when the check fails, and then bad has a first element to show.
  EXPECT_TRUE(trace.bad.empty()) << trace.bad.front();
  ASSERT_EQ(trace.lines.size(), 6u);
  for (size_t frame = 0; frame < trace.lines.size(); ++frame) {
    EXPECT_EQ(trace.lines[frame].Number("frame"), static_cast<long long>(frame));
    EXPECT_TRUE(trace.lines[frame].Has("screen"));
    EXPECT_TRUE(trace.lines[frame].Has("flowStatus"));
  }
}

TEST_F(FrameDriverTest, PicturesAreSavedAtTheirFramesAndFailuresAreReported) {
  FrameDriverSetup setup;
  setup.frames = 8;
  // The shots are out of order and name frame 5 twice, so the driver can rely neither on sorted
  // input nor on one picture a frame. Frame 9 lies beyond the limit of 8.
  setup.shots = {{5, (dir / "five.png").string()},
                 {2, (dir / "two.png").string()},
                 {5, (dir / "again.png").string()},
                 {9, (dir / "never.png").string()},
                 {3, (dir / "no such folder" / "three.png").string()}};
  const std::string problems = Run(setup);
  // The shot whose frame never came is not reported, and the failed write at frame 3 does not stop
  // the pictures of frame 5.
  EXPECT_EQ(problems,
            "cannot write the picture " + (dir / "no such folder" / "three.png").string() + "\n");
  for (const char* written : {"two.png", "five.png", "again.png"}) {
    EXPECT_EQ(ReadWholeFile(dir / written).substr(0, 8), "\x89PNG\r\n\x1A\n") << written;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "never.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

TEST_F(FrameDriverTest, FilesThatCannotBeCreatedAreRefusedAtOnce) {
  FrameDriverSetup setup;
  setup.traceFile = (dir / "absent" / "trace.jsonl").string();
  FrameDriver driver;
  std::string error;
  EXPECT_FALSE(driver.Open(setup, error));
  EXPECT_EQ(error, "cannot write the trace " + setup.traceFile);
  // With the trace path cleared, only the recording can cause the second refusal.
  setup.traceFile.clear();
  setup.recordFile = (dir / "absent" / "input.rec").string();
  FrameDriver recording;
  EXPECT_FALSE(recording.Open(setup, error));
  EXPECT_EQ(error, "cannot write the recording " + setup.recordFile);
}

// A session on the test PC that ends one of the three ways: the frame limit,
// the window closed as closeAt begins (the host switches the PC off before
// the driver begins the frame), or the game returning to DOS during leaveIn.
struct SessionEnding {
  const char* how;
  std::optional<uint64_t> frames;
  // Frame 0 is a valid moment to close, so an unset optional and not a zero means that the window
  // stays open.
  std::optional<uint64_t> closeAt;
  std::optional<uint64_t> leaveIn;
  uint64_t end;  // the frame the recording names
};

TEST_F(FrameDriverTest, TheRecordingEndsWithTheFrameItsSessionEndedOn) {
  // The limit of 20 lies far behind the expected ends, so the other cause must have ended those
  // sessions. Closing as frame 4 begins gives 4, and so does leaving during frame 3, because the
  // end is the frame after the last one begun.
  const SessionEnding cases[] = {
      {"the frame limit", 6, std::nullopt, std::nullopt, 6},
      {"the window closed", 20, 4, std::nullopt, 4},
      {"the window closed at frame 0", 20, 0, std::nullopt, 0},
      {"the game left", 20, std::nullopt, 3, 4},
  };
  for (const SessionEnding& c : cases) {
    FrameDriverSetup setup;
    setup.frames = c.frames;
    setup.recordFile = (dir / "session.rec").string();
    FrameDriver driver;
    std::string error;
    ASSERT_TRUE(driver.Open(setup, error)) << error;
    testing_pc::TestHost host;
    host.onRetrace = [&](uint64_t frame, const pc::Screen& screen) {
      // An unset optional equals no number, so rows without closeAt never switch off here.
      if (c.closeAt == frame) pc::SwitchOff();
      driver.BeginFrame(frame, screen);
    };
    testing_pc::PowerOnTestPc(host, dir);
    // With leaveIn 3 the loop stops as soon as the frame number is 3, like a game that returns.
    // Without it the loop ends only through PowerOff.
    try {
      while (!c.leaveIn || pc::FrameNumber() < *c.leaveIn) pc::Idle();
    } catch (const pc::PowerOff&) {
    }
    // The row in which the game leaves gets here without a PowerOff, so the power goes off by hand
    // before the end is read.
    pc::SwitchOff();
    EXPECT_EQ(driver.SessionEnd(), std::optional<uint64_t>{c.end}) << c.how;
    EXPECT_TRUE(driver.Finish(error)) << error;
    const std::string recording = ReadWholeFile(dir / "session.rec");
    const std::string last = "# end frame " + std::to_string(c.end) + "\n";
    // On a shorter file the subtraction below would wrap and substr would throw, hiding which case
    // failed.
    ASSERT_GE(recording.size(), last.size()) << c.how;
    EXPECT_EQ(recording.substr(recording.size() - last.size()), last) << c.how << ":\n"
                                                                      << recording;
  }
}

}  // namespace
