// Every fixed text of the screens can be drawn with the font and stays inside
// its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "screens/crash_screen.h"
#include "screens/dialog_boxes.h"
#include "screens/result_screen.h"
#include "screens/text_output.h"

namespace {

// Checks the screens' texts by arithmetic alone, with no PC powered on and nothing drawn. AllTexts
// gathers the texts with their start x and right limit, and the first test walks each one byte by
// byte, adding up widths from the font's tables. The second test counts line feeds.
struct PlacedText {
  std::string where;
  int x;
  const char* text;
  int windowRight;  // the last x a glyph may cover, inside the border
};

std::vector<PlacedText> AllTexts() {
  std::vector<PlacedText> texts;
  auto addBox = [&texts](const std::string& name, const DialogBox& box) {
    for (const DialogItem* const* item = box.items; *item != nullptr; ++item) {
      // Columns are 16 pixels wide: a box at x 32 with 16 columns covers x 32 to 287, which gives
      // the limit 285.
      texts.push_back({name, (*item)->x, (*item)->text, box.x + 16 * box.cols - 3});
    }
  };
  addBox("title", kTitleBox);
  for (int page = 0; page < 3; ++page)
    addBox("page " + std::to_string(page), kInstructionBoxes[page]);
  addBox("exit", kExitBox);
  addBox("crash", kCrashBox);
  addBox("result", kResultBox);
  addBox("name entry", kNameEntryBox);
  addBox("highscores", kHighscoreBox);
  for (int i = 0; i < 21; ++i)
    texts.push_back({"remark " + std::to_string(i), 54, ClosingRemarks[i], 285});
  texts.push_back({"crash text", CrashScreenEntries[0].textX, CrashScreenEntries[0].text, 285});
  return texts;
}

TEST(ScreenTexts, EveryCharacterHasAGlyphAndEveryLineFitsItsWindow) {
  for (const PlacedText& t : AllTexts()) {
    int x = t.x;
    int line = 0;
    for (const char* p = t.text; *p != '\0'; ++p) {
      if (*p == '\n') {
        x = t.x;
        ++line;
        continue;
      }
      // A glyph's place in GlyphOrder is also its index in GlyphWidths. A null here must end the
      // test, as the subtraction below needs a pointer into GlyphOrder.
      const char* glyph = std::strchr(GlyphOrder, *p);
      ASSERT_NE(glyph, nullptr) << t.where << ": byte " << int{static_cast<uint8_t>(*p)};
      x += GlyphWidths[glyph - GlyphOrder];
      EXPECT_LE(x, t.windowRight) << t.where << ", line " << line;
    }
  }
}

// Eleven lines fill the window from y 33 to 153, above the "(~)" hint.
TEST(ScreenTexts, InstructionPagesHaveElevenLines) {
  for (int page = 0; page < 3; ++page) {
    const std::string text = kInstructionBoxes[page].items[0]->text;
    // Ten line feeds separate eleven lines; at 12 pixels each, 33 + 120 gives 153.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10) << page;
  }
}

}  // namespace
