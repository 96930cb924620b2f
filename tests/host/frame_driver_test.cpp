// What every host does as a frame begins: trace lines for frames 0..N-1,
// pictures at their frames, power off when frame N begins.
#include "host/desktop/frame_driver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver_run.h"
#include "e2e/game_run.h"
#include "support/test_pc.h"

namespace {

using testing_files::ReadWholeFile;

class FrameDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_pc::ScratchDirectory("frame-driver"); }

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
  EXPECT_EQ(lastFrame, 6u);
  const testing_trace::Trace trace = testing_trace::ReadTrace(dir / "trace.jsonl");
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
  setup.shots = {{5, (dir / "five.png").string()},
                 {2, (dir / "two.png").string()},
                 {5, (dir / "again.png").string()},
                 {9, (dir / "never.png").string()},
                 {3, (dir / "no such folder" / "three.png").string()}};
  const std::string problems = Run(setup);
  EXPECT_EQ(problems, "cannot write the picture " + (dir / "no such folder" / "three.png").string() + "\n");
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
  setup.traceFile.clear();
  setup.recordFile = (dir / "absent" / "input.rec").string();
  FrameDriver recording;
  EXPECT_FALSE(recording.Open(setup, error));
  EXPECT_EQ(error, "cannot write the recording " + setup.recordFile);
}

}  // namespace
