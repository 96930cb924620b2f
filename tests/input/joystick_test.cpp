// The game-port joystick: measurement, calibration and the poll's words.
#include "input/joystick.h"

#include <vector>

#include "input/input_fixture.h"
#include "input/input_poll.h"
#include "input/keyboard_handler.h"

namespace {

constexpr int kStickA = 0, kStickB = 1;
constexpr int kAX = 0, kAY = 1, kBX = 2, kBY = 3;

class JoystickTest : public InputTest {
 protected:
  // Plugs in a stick and places both its axes. Axes are numbered in pairs, so stick 0 owns 0 and 1
  // and stick 1 owns 2 and 3. Positions run from -1 (left, up) to 1 (right, down).
  static void Connect(int stick, double x, double y) {
    pc::GamePortConnect(stick, true);
    pc::GamePortSetAxis(2 * stick, x);
    pc::GamePortSetAxis(2 * stick + 1, y);
  }
};

// The six control words of one controller, -1 while the control is active and 0 while it is not.
struct Words {
  int16_t left, right, up, down, fire1, fire2;
};

struct StickCase {
  const char* what;
  double x, y;
  bool button1, button2;
  Words words;
};

// Positions are relative to a centre calibrated at 0.0. An offset of 0.3 stays inside the
// thresholds and sets nothing, and button 1 hides button 2 when both are down.
const StickCase kStickCases[] = {
    {"centred", 0.0, 0.0, false, false, {0, 0, 0, 0, 0, 0}},
    {"slightly off centre", 0.3, -0.3, false, false, {0, 0, 0, 0, 0, 0}},
    {"full left", -1.0, 0.0, false, false, {-1, 0, 0, 0, 0, 0}},
    {"full right", 1.0, 0.0, false, false, {0, -1, 0, 0, 0, 0}},
    {"full up", 0.0, -1.0, false, false, {0, 0, -1, 0, 0, 0}},
    {"down and left", -1.0, 1.0, false, false, {-1, 0, 0, -1, 0, 0}},
    {"button 1", 0.0, 0.0, true, false, {0, 0, 0, 0, -1, 0}},
    {"button 2", 0.0, 0.0, false, true, {0, 0, 0, 0, 0, -1}},
    {"both buttons give only fire 1", 0.0, 0.0, true, true, {0, 0, 0, 0, -1, 0}},
};

TEST_F(JoystickTest, PollFollowsTheStickAfterCalibration) {
  for (const StickCase& stick : kStickCases) {
    SCOPED_TRACE(stick.what);
    ResetInputSubsystem();
    // Calibration takes wherever the stick stands as its centre, so it must be centred here and
    // moved only after DetectJoystick. The buttons are released as well, because they keep their
    // state from the previous case.
    Connect(kStickA, 0.0, 0.0);
    pc::GamePortSetButton(0, false);
    pc::GamePortSetButton(1, false);
    DetectJoystick();
    // Source 0 hands controller 0 to stick A. Without it the poll would leave the words alone and
    // the idle cases would pass for the wrong reason.
    ASSERT_EQ(KeyState.source[0], 0);

    pc::GamePortSetAxis(kAX, stick.x);
    pc::GamePortSetAxis(kAY, stick.y);
    pc::GamePortSetButton(0, stick.button1);
    pc::GamePortSetButton(1, stick.button2);
    PollInput();
    EXPECT_EQ(KeyState.left[0], stick.words.left);
    EXPECT_EQ(KeyState.right[0], stick.words.right);
    EXPECT_EQ(KeyState.up[0], stick.words.up);
    EXPECT_EQ(KeyState.down[0], stick.words.down);
    EXPECT_EQ(KeyState.fire1[0], stick.words.fire1);
    EXPECT_EQ(KeyState.fire2[0], stick.words.fire2);
  }
}

// The thresholds lie half a centre count either side of the centre. A count of 101 gives 101 / 2 =
// 50, so low is 51, high is 151 and the doubled centre is 202.
TEST_F(JoystickTest, CalibrationPutsThresholdsHalfwayAroundTheCentre) {
  Connect(kStickA, 0.0, -0.5);
  DetectJoystick();
  EXPECT_TRUE(JoystickState.presentA);
  EXPECT_FALSE(JoystickState.presentB);
  EXPECT_EQ(JoystickState.axisMask, 0x03);
  const int16_t x = JoystickState.xCount[0];
  const int16_t y = JoystickState.yCount[0];
  ASSERT_GT(x, y);  // the Y axis sits further up, its one-shot is shorter
  EXPECT_EQ(JoystickState.twiceXCentre[0], 2 * x);
  EXPECT_EQ(JoystickState.twiceYCentre[0], 2 * y);
  EXPECT_EQ(JoystickState.xLow[0], x - x / 2);
  EXPECT_EQ(JoystickState.xHigh[0], x + x / 2);
  EXPECT_EQ(JoystickState.yLow[0], y - y / 2);
  EXPECT_EQ(JoystickState.yHigh[0], y + y / 2);
  // The time-out is the largest doubled centre among the connected axes, here X because its count
  // is the greater.
  EXPECT_EQ(JoystickState.timeOut, 2 * x);
  EXPECT_TRUE(pc::InterruptsEnabled());
}

TEST_F(JoystickTest, SecondStickWidensTheTimeOutButDrivesNothing) {
  Connect(kStickA, 0.0, 0.0);
  Connect(kStickB, 0.8, -0.2);
  DetectJoystick();
  EXPECT_TRUE(JoystickState.presentB);
  EXPECT_EQ(KeyState.source[1], 1);
  // Each connected stick adds two mask bits: 0x03 for stick A, and 0x0C more for stick B.
  EXPECT_EQ(JoystickState.axisMask, 0x0F);
  const int16_t bx = JoystickState.xCount[1];
  EXPECT_GT(bx, JoystickState.xCount[0]);
  EXPECT_EQ(JoystickState.xLow[1], bx - bx / 2);
  // B's X axis stands furthest out and has the longest count, so it sets the time-out for both
  // sticks, while controller 0 still follows stick A.
  EXPECT_EQ(JoystickState.timeOut, 2 * bx);
  EXPECT_EQ(KeyState.source[0], 0);
}

TEST_F(JoystickTest, NoStickKeepsTheKeyboard) {
  DetectJoystick();
  EXPECT_FALSE(JoystickState.presentA);
  EXPECT_EQ(KeyState.source[0], kKeyboardSource);
  EXPECT_EQ(JoystickState.timeOut, 0);
  EXPECT_EQ(JoystickState.axisMask, 0);
  // With an empty axis mask and a time-out of 0 there is nothing to wait for, and no button is
  // down, so the result is 0.
  EXPECT_EQ(ReadJoystick(), 0);
}

// The axes of a missing stick never drop, so their counts run to the time-out. That is twice the
// centre, beyond the high threshold at one and a half times the centre, hence right and down.
TEST_F(JoystickTest, UnpluggedStickReadsRightAndDown) {
  Connect(kStickA, 0.0, 0.0);
  DetectJoystick();
  pc::GamePortConnect(kStickA, false);
  PollInput();
  EXPECT_EQ(JoystickState.xCount[0], static_cast<int16_t>(JoystickState.timeOut));
  EXPECT_EQ(JoystickState.yCount[0], static_cast<int16_t>(JoystickState.timeOut));
  EXPECT_EQ(KeyState.right[0], -1);
  EXPECT_EQ(KeyState.down[0], -1);
  EXPECT_EQ(KeyState.left[0] | KeyState.up[0], 0);
}

// An axis that never drops counts exactly the time-out, which pins the count
// to a known value at each threshold.
TEST_F(JoystickTest, ExactlyAtAThresholdCountsAsDeflected) {
  struct Case {
    int16_t low, high;
    int16_t left, right;
  };
  const int16_t t = 900;
  const Case cases[] = {
      {t, t + 100, -1, 0},   // count == low
      {t - 1, t, 0, -1},     // count == high
      {t - 1, t + 1, 0, 0},  // strictly between
      {t, t, -1, 0},         // both: left is tested first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.low);
    // The state is filled in by hand and no stick is connected, so each poll counts to exactly t
    // on both axes.
    KeyState.source[0] = 0;
    JoystickState.axisMask = 0x03;
    JoystickState.timeOut = t;
    JoystickState.xLow[0] = c.low;
    JoystickState.xHigh[0] = c.high;
    // These limits keep the Y count of 900 strictly between them, so only X is put to the test.
    JoystickState.yLow[0] = -1;
    JoystickState.yHigh[0] = 0x7FFF;
    PollInput();
    EXPECT_EQ(JoystickState.xCount[0], t);
    EXPECT_EQ(KeyState.left[0], c.left);
    EXPECT_EQ(KeyState.right[0], c.right);
  }
}

TEST_F(JoystickTest, AxesDroppingTogetherGetTheSameCount) {
  Connect(kStickA, -0.4, -0.4);
  JoystickState.axisMask = 0x03;
  // The longest possible time-out lets the axes end the count themselves. Running into it would
  // store 0xFFFF, which is -1 as a signed 16-bit count and would fail the check for a positive
  // one.
  JoystickState.timeOut = 0xFFFF;
  ReadJoystick();
  EXPECT_EQ(JoystickState.xCount[0], JoystickState.yCount[0]);
  EXPECT_GT(JoystickState.xCount[0], 0);
}

TEST_F(JoystickTest, CountsGrowWithTheOneShotTime) {
  JoystickState.axisMask = 0x03;
  JoystickState.timeOut = 0xFFFF;
  // Starting at 0 makes the first position prove a positive count too; each later one must be
  // strictly greater than the one before.
  int16_t previous = 0;
  for (double position : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
    Connect(kStickA, position, 0.0);
    ReadJoystick();
    EXPECT_GT(JoystickState.xCount[0], previous) << position;
    previous = JoystickState.xCount[0];
  }
}

TEST_F(JoystickTest, ReadReturnsTheButtonsOfBothSticks) {
  struct Case {
    int button;
    uint16_t bits;
  };
  // Buttons 0 and 1 belong to stick A and 2 and 3 to stick B, one bit each from 0x10 upwards. Each
  // round holds down exactly one, so a bit left over from the round before would show.
  for (const Case& c : {Case{0, 0x10}, Case{1, 0x20}, Case{2, 0x40}, Case{3, 0x80}}) {
    for (int b = 0; b < 4; ++b) pc::GamePortSetButton(b, b == c.button);
    EXPECT_EQ(ReadJoystick(), c.bits) << c.button;
    EXPECT_EQ(JoystickState.buttons[0] | JoystickState.buttons[1], c.bits);
  }
}

TEST_F(JoystickTest, ReadRestoresTheInterruptFlag) {
  // Both starting states are needed: a read that simply enabled interrupts at its end would pass
  // with true and fail with false.
  for (bool enabled : {true, false}) {
    enabled ? pc::Sti() : pc::Cli();
    ReadJoystick();
    EXPECT_EQ(pc::InterruptsEnabled(), enabled);
  }
}

// Detection keeps interrupts off for its two to four frames: a key pressed
// meanwhile is served only when it ends.
TEST_F(JoystickTest, KeysWaitUntilDetectionEnds) {
  InstallKeyboardHandler();
  Connect(kStickA, 0.0, 0.0);
  Connect(kStickB, 0.0, 0.0);
  std::vector<uint8_t> seenAtRetraces;
  // The hook notes the last scan code at every retrace during detection, which shows whether the
  // handler ran in between.
  host_.onRetrace = [&](uint64_t, const pc::Screen&) {
    seenAtRetraces.push_back(uint8_t{LastScanCode});
  };
  // The byte is sent before detection with no idle pass after it, so its interrupt is still
  // pending when interrupts go off.
  pc::KeyboardSendScanCode(0x1C);
  DetectJoystick();
  // The hook refers to a local vector and must be gone before that vector is.
  host_.onRetrace = nullptr;
  // With both sticks connected detection spans at least four retraces. The size check also keeps
  // the loop below from passing on an empty list.
  ASSERT_GE(seenAtRetraces.size(), 4u);
  for (uint8_t seen : seenAtRetraces) EXPECT_EQ(seen, 0);
  EXPECT_EQ(LastScanCode, 0x1C);
}

}  // namespace
