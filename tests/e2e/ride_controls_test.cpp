// The keys of a ride: P pauses until another key has been pressed and let
// go, Esc cuts the wait after a crash short, J looks for a joystick again.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_run.h"

namespace {

const char kToTheRide[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n";

long long FirstFrameOfRide(const e2e::GameRun& run) {
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") == "ride") return line.Number("frame");
  }
  return -1;
}

// The first ride frame whose flowStatus tells of a collision, and the last
// frame of the ride screen.
void FindCrash(const e2e::GameRun& run, long long& crash, long long& last) {
  crash = -1;
  last = -1;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") {
      if (last >= 0) return;
      continue;
    }
    last = line.Number("frame");
    const long long status = line.Number("flowStatus");
    if (crash < 0 && (status == -2 || status == -3)) crash = last;
  }
}

std::string At(long long frame, const std::string& event) {
  return std::to_string(frame) + " " + event + "\n";
}

TEST(RideControls, PauseHoldsTheRideUntilAnotherKeyIsPressedAndReleased) {
  // The ride starts a little after frame 300; P at 600, space at 800.
  e2e::GameRunOptions options;
  options.input = std::string(kToTheRide) + At(600, "key tap p") + At(800, "key down space") +
                  At(803, "key up space");
  options.frames = 900;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_GT(FirstFrameOfRide(run), 0);
  ASSERT_LT(FirstFrameOfRide(run), 500);
  const long long held = run.trace[602].Number("roadPosition");
  EXPECT_LT(run.trace[599].Number("roadPosition"), run.trace[450].Number("roadPosition"));
  for (long long frame = 602; frame <= 803; ++frame) {
    ASSERT_EQ(run.trace[frame].Number("roadPosition"), held) << "frame " << frame;
    ASSERT_EQ(run.trace[frame].Text("screen"), "ride");
  }
  EXPECT_LT(run.trace[808].Number("roadPosition"), held) << "the ride goes on";
}

TEST(RideControls, EscShortensTheWaitAfterACrash) {
  e2e::GameRunOptions options;
  options.input = std::string(kToTheRide) + At(400, "key down left");
  options.frames = 2500;
  const e2e::GameRun full = e2e::RunGame(options);
  ASSERT_EQ(full.exitCode, 0) << full.err;
  long long crash = -1, last = -1;
  FindCrash(full, crash, last);
  ASSERT_GT(crash, 0) << "steering hard left runs into the roadside";
  EXPECT_GE(last - crash, 105 + 33 - 2);
  EXPECT_LE(last - crash, 105 + 33 + 3);

  options.input += At(crash + 10, "key tap esc");
  const e2e::GameRun cut = e2e::RunGame(options);
  ASSERT_EQ(cut.exitCode, 0) << cut.err;
  long long cutCrash = -1, cutLast = -1;
  FindCrash(cut, cutCrash, cutLast);
  EXPECT_EQ(cutCrash, crash);
  EXPECT_GE(cutLast - crash, 10 + 33 - 2);
  EXPECT_LE(cutLast - crash, 10 + 33 + 3);
  EXPECT_EQ(cut.trace[cutLast + 1].Text("screen"), "crash");
}

TEST(RideControls, JWithoutAJoystickKeepsTheKeyboard) {
  // J held for 30 frames runs the detection in every one of them; then the
  // right key still steers.
  e2e::GameRunOptions options;
  options.input = std::string(kToTheRide) + At(500, "key down j") + At(530, "key up j") +
                  At(540, "key down right") + At(550, "key up right");
  options.frames = 600;
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(run.trace[539].Text("screen"), "ride");
  EXPECT_EQ(run.trace[539].Number("lean"), 0);
  EXPECT_EQ(run.trace[560].Number("lean"), 20) << "ten frames of right, 2 each";
}

TEST(RideControls, JTakesAJoystickPluggedInDuringTheRideAndKOrTGiveTheKeysBack) {
  // The stick is plugged in after start-up and found by J; while it drives,
  // the cursor keys do nothing. K or T hands the bicycle back to the keys.
  for (const char* back : {"k", "t"}) {
    e2e::GameRunOptions options;
    options.input = std::string(kToTheRide) + At(450, "pad connect") + At(500, "key tap j") +
                    At(520, "key down right") + At(530, "key up right") + At(540, "pad x 1") +
                    At(550, "pad x 0") + At(560, std::string("key tap ") + back) +
                    At(570, "key down right") + At(580, "key up right");
    options.frames = 600;
    const e2e::GameRun run = e2e::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.trace[519].Text("screen"), "ride");
    EXPECT_EQ(run.trace[519].Number("lean"), 0) << back;
    EXPECT_EQ(run.trace[539].Number("lean"), 0)
        << back << ": the keys do not steer a joystick ride";
    EXPECT_EQ(run.trace[559].Number("lean"), 20)
        << back << ": ten frames of the stick to the right";
    EXPECT_EQ(run.trace[590].Number("lean"), 40) << back << ": ten frames of the right key";
  }
}

}  // namespace
