// Where a replay stops without --frames: a recording made before recordings
// named their end plays on one emulated minute past its last event, then the
// program powers off and exits as after a frame limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "e2e/game_run.h"
#include "support/test_pc.h"

namespace {

TEST(ReplayEnd, AnOldRecordingStopsAMinuteAfterItsLastEvent) {
  constexpr uint64_t kLastEvent = 182;
  constexpr uint64_t kMinute = 60 * 70;
  const std::filesystem::path recording = testing_pc::ScratchDirectory("replay-end") / "old.rec";
  std::ofstream(recording) << "# die-zepo recording clock 00:00:00.00 arguments\n"
                              "100 key down enter\n"
                              "102 key up enter\n"
                              "180 key down esc\n"
                              "182 key up esc\n";
  e2e::GameRunOptions options;
  options.frames = std::nullopt;
  options.hostOptions = {"--replay", recording.string()};
  options.timeoutSeconds = 120;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.trace.size(), kLastEvent + kMinute);
  EXPECT_EQ(run.trace.back().Number("frame"), static_cast<long long>(kLastEvent + kMinute - 1));
}

}  // namespace
