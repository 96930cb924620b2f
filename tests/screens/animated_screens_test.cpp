// The title and crash screens: their animations run by the frame, their
// results, and the picture of each animation step.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/flow_status.h"
#include "screens/crash_screen.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/text_output.h"
#include "screens/title_screen.h"
#include "screens_pc.h"
#include "sprites/compiled_sprite.h"
#include "sprites/sheet_sprite.h"

namespace screens_test {
namespace {

// Watches an animation from the retrace hook while the screen function runs its own loop. The test
// reads the recorded steps after that function has returned.
class AnimatedScreens : public ScreensPc {
 protected:
  // The animation step seen at the end of each pass (pass -> step), from the
  // screen's flip, where the timer has already been counted down.
  template <typename StepOf>
  void RecordSteps(uint16_t budget, GameScreen screen, StepOf stepOf) {
    // A value left in the timer would be taken for a pass before the screen has set its budget.
    // With 0 the hook skips those retraces.
    ScreenTimer = 0;
    EveryRetrace([this, budget, screen, stepOf] {
      if (currentScreen != screen || ScreenTimer == 0) return;
      // The timer counts down, so a budget of 420 with 419 left is pass 1. The last pass leaves 0,
      // which the guard skips, so the loops below stop one short of the budget. Several retraces
      // in a pass overwrite each other and the last one counts.
      steps[budget - ScreenTimer] = stepOf();
    });
  }
  std::map<int, int> steps;
};

// The position moves on every 6 passes and stops at 45: pass 269 gives 44, pass 270 gives 45, and
// from there to pass 419 it stays.
TEST_F(AnimatedScreens, TitleRunsItsBudgetAndHoldsTheLastFrame) {
  RecordSteps(420, GameScreen::kTitle, [] { return TitleAnimationState.position; });
  EXPECT_EQ(ShowTitleScreen(), kScreenBudgetSpent);
  EXPECT_EQ(flowStatus, kScreenBudgetSpent);
  for (int pass = 1; pass < 420; ++pass) {
    // Must come before the lookup, because operator[] adds a missing pass with step 0, which would
    // match the expected value in the first passes.
    ASSERT_EQ(steps.count(pass), 1u) << pass;
    EXPECT_EQ(steps[pass], std::min(pass / 6, 45)) << "pass " << pass;
  }
  EXPECT_EQ(TitleAnimation[steps[269]], 15);
  EXPECT_EQ(TitleAnimation[steps[270]], 16);
}

// A step lasts 12 passes, so pass 11 still shows step 0 and pass 84 is the first with step 7, held
// to the end.
TEST_F(AnimatedScreens, CrashRunsItsBudgetAndHoldsTheLastFrame) {
  RecordSteps(280, GameScreen::kCrash, [] { return CrashAnimationState.step; });
  EXPECT_EQ(ShowCrashScreen(0), kScreenBudgetSpent);
  for (int pass = 1; pass < 280; ++pass) {
    ASSERT_EQ(steps.count(pass), 1u) << pass;
    EXPECT_EQ(steps[pass], std::min(pass / 12, 7)) << "pass " << pass;
  }
  EXPECT_EQ(steps[11], 0);
  EXPECT_EQ(steps[84], 7);
}

TEST_F(AnimatedScreens, TitleAnswersEnterAndFireButNoOtherKey) {
  struct Case {
    uint8_t key;
    int16_t result;
  };
  const Case cases[] = {{0x1C, kScreenAnswered},
                        {0x38, kScreenAnswered},
                        {0x01, kScreenEscape},
                        {0x39, kScreenBudgetSpent},
                        {0x1E, kScreenBudgetSpent}};
  for (const Case& c : cases) {
    // Each case gets its own screen state by hand, inside the SetUp and TearDown that gtest runs
    // around the test. Both must therefore bear being called repeatedly.
    SetUp();
    ScreenTimer = 0;
    const uint8_t key = c.key;
    EveryRetrace([key] {
      // Sent 20 passes into the budget. A key the screen does not answer lets it run on until the
      // budget is spent.
      if (currentScreen == GameScreen::kTitle && ScreenTimer == 400) pc::KeyboardSendScanCode(key);
    });
    EXPECT_EQ(ShowTitleScreen(), c.result) << int{c.key};
    TearDown();
  }
}

// The window each screen should show in a given pass, drawn from its parts.
class AnimationPictures : public AnimatedScreens {
 protected:
  Picture ExpectedCrash(int step) {
    OpenDialog(kCrashBox);
    DrawSheetSprite(184, 64, 43);
    SetTextCursor(70, 157);
    PrintText("Autsch - war das 'ne harte Landung!");
    // Steps 0 to 7 are the sprites 185 to 192. The sprite is drawn last and so lies over the
    // picture.
    DrawSheetSprite(static_cast<uint16_t>(185 + step), 150, 94);
    return FlipAndCapture();
  }
  Picture ExpectedTitle(int position) {
    OpenDialog(kTitleBox);
    DrawSheetSprite(193, 99, 89);
    DrawObjectSprite(111, 32, 20);
    // The position is an index into the animation table, not an image number: position 45 holds
    // 16, which gives sprite 210.
    DrawSheetSprite(static_cast<uint16_t>(194 + TitleAnimation[position]), 99, 71);
    return FlipAndCapture();
  }
  // Takes the pictures shown at the end of the given passes; Esc after the last.
  void CaptureAt(uint16_t budget, GameScreen screen, std::vector<int> passes) {
    ScreenTimer = 0;
    EveryRetrace([this, budget, screen, passes] {
      if (currentScreen != screen || ScreenTimer == 0) return;
      const int pass = budget - ScreenTimer;
      if (std::find(passes.begin(), passes.end(), pass) != passes.end()) {
        pictures[pass] = ShownPicture(host.lastScreen);
      }
      // The last entry ends the screen, so the passes must be given in rising order and the list
      // must not be empty.
      if (pass == passes.back()) pc::KeyboardSendScanCode(0x01);
    });
  }
  std::map<int, Picture> pictures;
};

// Pass 5 is step 0, pass 30 is 30 / 12 = 2, and pass 100 would be 8 but is held at 7.
TEST_F(AnimationPictures, CrashShowsPictureTextAndTheFrameOfEachPass) {
  CaptureAt(280, GameScreen::kCrash, {5, 30, 100});
  EXPECT_EQ(ShowCrashScreen(0), kScreenEscape);
  // The hook is taken away before the expected pictures are drawn, so that no retrace during that
  // work can touch the captured ones.
  host.onRetrace = nullptr;
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_TRUE(SamePicture(ExpectedCrash(0), pictures[5]));
  EXPECT_TRUE(SamePicture(ExpectedCrash(2), pictures[30]));
  EXPECT_TRUE(SamePicture(ExpectedCrash(7), pictures[100]));
}

TEST_F(AnimationPictures, TitleShowsMastheadStillPictureAndTheFrameOfEachPass) {
  CaptureAt(420, GameScreen::kTitle, {3, 40, 140, 300});
  EXPECT_EQ(ShowTitleScreen(), kScreenEscape);
  host.onRetrace = nullptr;
  ASSERT_EQ(pictures.size(), 4u);
  // These passes stand for the positions 0, 6, 23 and 45. Without the limit pass 300 would ask for
  // position 50.
  for (int pass : {3, 40, 140, 300}) {
    EXPECT_TRUE(SamePicture(ExpectedTitle(std::min(pass / 6, 45)), pictures[pass]))
        << "pass " << pass;
  }
}

}  // namespace
}  // namespace screens_test
