// The screen wait loop: which key events end which screens, and the budget.
#include <gtest/gtest.h>

#include <vector>

#include "base/flow_status.h"
#include "input/keyboard_handler.h"
#include "screens/dialog.h"
#include "screens_pc.h"

namespace screens_test {
namespace {

class ScreenWaitLoop : public ScreensPc {};

constexpr uint8_t kA = 0x1E, kABreak = 0x9E, kEsc = 0x01, kEscBreak = 0x81, kEnter = 0x1C;
constexpr uint8_t kAlt = 0x38;  // fire 1 of the keyboard

struct Event {
  uint16_t pass;  // sent at the retrace that ends this pass's wait (0: before the screen)
  uint8_t scanCode;
};

struct WaitCase {
  const char* what;
  ScreenAnswers answers;
  uint16_t budget;
  std::vector<Event> events;
  int16_t result;
  uint16_t passes;  // passes run when the loop ended
};

TEST_F(ScreenWaitLoop, EndsOnTheEventsOfItsScreenKindOrWhenTheBudgetIsSpent) {
  const WaitCase cases[] = {
      {"any event: release of a key held from before",
       ScreenAnswers::kAnyEvent,
       200,
       {{0, kA}, {5, kABreak}},
       kScreenAnswered,
       5},
      {"any event: a repeating key is no new event",
       ScreenAnswers::kAnyEvent,
       40,
       {{0, kA}, {3, kA}, {4, kA}, {5, kA}, {20, kA}},
       kScreenBudgetSpent,
       40},
      {"any event: Esc", ScreenAnswers::kAnyEvent, 200, {{7, kEsc}}, kScreenEscape, 7},
      {"any event: Esc's break code is an event, not Esc",
       ScreenAnswers::kAnyEvent,
       200,
       {{6, kEsc}, {6, kEscBreak}},
       kScreenAnswered,
       6},
      {"any event: a new key", ScreenAnswers::kAnyEvent, 200, {{9, kA}}, kScreenAnswered, 9},
      {"any event: fire held from before",
       ScreenAnswers::kAnyEvent,
       200,
       {{0, kAlt}},
       kScreenAnswered,
       1},
      {"any event: nothing", ScreenAnswers::kAnyEvent, 50, {}, kScreenBudgetSpent, 50},
      {"Enter: another key does nothing",
       ScreenAnswers::kEnter,
       60,
       {{4, kA}, {8, kABreak}},
       kScreenBudgetSpent,
       60},
      {"Enter: Enter", ScreenAnswers::kEnter, 200, {{10, kEnter}}, kScreenAnswered, 10},
      {"Enter: Esc", ScreenAnswers::kEnter, 200, {{10, kEsc}}, kScreenEscape, 10},
      {"Enter: Esc and fire in one pass",
       ScreenAnswers::kEnter,
       200,
       {{12, kAlt}, {12, kEsc}},
       kScreenAnswered,
       12},
      {"Enter: Esc and fire in the budget's last pass",
       ScreenAnswers::kEnter,
       30,
       {{30, kAlt}, {30, kEsc}},
       kScreenBudgetSpent,
       30},
      {"Enter: Enter still the latest event at the first poll",
       ScreenAnswers::kEnter,
       200,
       {{0, kEnter}},
       kScreenAnswered,
       1},
  };
  for (const WaitCase& c : cases) {
    SetUp();
    for (const Event& e : c.events) {
      if (e.pass == 0) SendScanCode(e.scanCode);
    }
    const uint16_t budget = c.budget;
    const std::vector<Event> events = c.events;
    EveryRetrace([budget, events] {
      // During pass n the timer still reads budget - n + 1 until the pass ends.
      const uint16_t pass = static_cast<uint16_t>(budget - ScreenTimer + 1);
      for (const Event& e : events) {
        if (e.pass != 0 && e.pass == pass) pc::KeyboardSendScanCode(e.scanCode);
      }
    });
    const int16_t result = RunScreenWaitLoop({c.budget, c.answers, nullptr});
    host.onRetrace = nullptr;
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(flowStatus, c.result) << c.what;
    EXPECT_EQ(c.budget - ScreenTimer, c.passes) << c.what;
    TearDown();
  }
}

// The animated screens draw their next step at the start of every pass and
// show it with a page flip at its end.
int animationSteps = 0;
std::vector<uint16_t> frontPagesSeen;
void CountAnimationStep() {
  ++animationSteps;
  frontPagesSeen.push_back(PageSet.frontPage);
}

TEST_F(ScreenWaitLoop, AnimatedScreensDrawEveryPassAndFlipAfterIt) {
  animationSteps = 0;
  frontPagesSeen.clear();
  EXPECT_EQ(RunScreenWaitLoop({24, ScreenAnswers::kEnter, CountAnimationStep}), kScreenBudgetSpent);
  EXPECT_EQ(animationSteps, 24);
  ASSERT_EQ(frontPagesSeen.size(), 24u);
  for (size_t i = 1; i < frontPagesSeen.size(); ++i) {
    EXPECT_NE(frontPagesSeen[i], frontPagesSeen[i - 1]) << "pass " << i + 1;
  }
}

// Fade in during the first pass, fade out after the last: 33 frames each.
TEST_F(ScreenWaitLoop, StaticScreenTakesItsBudgetPlusBothFades) {
  const uint64_t before = host.retraces;
  EXPECT_EQ(RunScreenWaitLoop({100, ScreenAnswers::kAnyEvent, nullptr}), kScreenBudgetSpent);
  const uint64_t frames = host.retraces - before;
  EXPECT_GE(frames, 100u + 2 * 33 - 2);
  EXPECT_LE(frames, 100u + 2 * 33 + 2);
}

}  // namespace
}  // namespace screens_test
