// The instruction pages: the page's text, the "(~)" hint to go on on the
// first two pages only, and Enter or Esc to leave.
#include <gtest/gtest.h>

#include "base/flow_status.h"
#include "screens/dialog.h"
#include "screens/dialog_boxes.h"
#include "screens/instruction_pages.h"
#include "screens/text_output.h"
#include "screens_pc.h"

namespace screens_test {
namespace {

// Runs the instruction pages and compares what each shows with its box, drawn with or without the
// hint. Expected draws first; then a retrace hook takes the picture in pass 3 and sends the key in
// pass 4, so the picture is there before the page ends.
class InstructionPages : public ScreensPc {
 protected:
  Picture Expected(int page, bool hint) {
    OpenDialog(kInstructionBoxes[page]);
    if (hint) {
      SetTextCursor(243, 160);
      PrintText("(~)");
    }
    return FlipAndCapture();
  }
};

TEST_F(InstructionPages, FirstTwoPagesShowTheHintToGoOn) {
  struct Case {
    int16_t page;
    bool hint;
    uint8_t key;
    int16_t result;
  };
  const Case cases[] = {{0, true, 0x1C, kScreenAnswered},
                        {1, true, 0x01, kScreenEscape},
                        {2, false, 0x38, kScreenAnswered}};
  for (const Case& c : cases) {
    SetUp();
    const Picture expected = Expected(c.page, c.hint);
    Picture shown;
    ScreenTimer = 0;
    const uint8_t key = c.key;
    EveryRetrace([this, &shown, key] {
      // Counts from a budget of 1400; while the timer is 0 this gives 1401 and the hook does
      // nothing.
      const int pass = 1400 - ScreenTimer + 1;
      if (pass == 3 && shown.empty()) shown = ShownPicture(host.lastScreen);
      if (pass == 4) pc::KeyboardSendScanCode(key);
    });
    EXPECT_EQ(ShowInstructionPage(c.page), c.result) << "page " << c.page;
    // The hook refers to shown, which ends with this round of the loop.
    host.onRetrace = nullptr;
    EXPECT_TRUE(SamePicture(expected, shown)) << "page " << c.page;
    TearDown();
  }
}

}  // namespace
}  // namespace screens_test
