// The text cursor and the font: where each glyph lands and how far the cursor
// moves, read back from video memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "glyph_layout.h"
#include "screens/text_output.h"
#include "screens_pc.h"

namespace screens_test {
namespace {

// Prints through the text routines on a powered-on test PC and compares video memory with the same
// glyphs placed as images at coordinates worked out by hand. The whole 320 x 200 screen is
// compared, so a stray pixel fails too. The tests that loop over cases therefore power the PC on
// afresh for each one, or glyphs of the case before would count as differences.
class TextOutput : public ScreensPc {};

// c must be in the font, as the index is a distance from the start of GlyphOrder.
uint16_t Glyph(char c) { return static_cast<uint16_t>(std::strchr(GlyphOrder, c) - GlyphOrder); }

struct TextCase {
  const char* what;
  int16_t x, y;
  const char* text;
  std::vector<PlacedImage> glyphs;  // sprite numbers are glyph indices
  int16_t endX, endY;
};

TEST_F(TextOutput, GlyphsLandWhereTheCursorStandsAndTheCursorMovesByTheirWidths) {
  // A line feed returns to the start x and adds 12 to y: from (54,73) "b" lands at (54,85) and, 6
  // wide, leaves x at 60. A carriage return also adds 12 but keeps x, so the second "i" stands at
  // 32. Characters outside the font neither draw nor move the cursor.
  const TextCase cases[] = {
      {"line feed", 54, 73, "a\nb", {{Glyph('a'), 54, 73}, {Glyph('b'), 54, 85}}, 60, 85},
      {"two letters", 70, 80, "Du", {{Glyph('D'), 70, 80}, {Glyph('u'), 77, 80}}, 83, 80},
      {"a blank draws nothing", 100, 50, " ", {}, 103, 50},
      {"leading line feed", 10, 10, "\nW.", {{Glyph('W'), 10, 22}, {Glyph('.'), 20, 22}}, 22, 22},
      {"carriage return keeps x",
       30,
       40,
       "i\ri",
       {{Glyph('i'), 30, 40}, {Glyph('i'), 32, 52}},
       34,
       52},
      {"umlaut and arrows",
       60,
       100,
       "\x84{~}",
       {{Glyph('\x84'), 60, 100},
        {Glyph('{'), 66, 100},
        {Glyph('~'), 73, 100},
        {Glyph('}'), 84, 100}},
       91,
       100},
      {"characters outside the font", 40, 60, "#a*", {{Glyph('a'), 40, 60}}, 46, 60},
  };
  for (const TextCase& c : cases) {
    SetUp();
    SetTextCursor(c.x, c.y);
    PrintText(c.text);
    EXPECT_TRUE(SamePixels(ImagesAt(c.glyphs), DrawnPixels(0, 0, 320, 200))) << c.what;
    EXPECT_EQ(GetTextX(), c.endX) << c.what;
    EXPECT_EQ(TextState.y, c.endY) << c.what;
    TearDown();
  }
}

TEST_F(TextOutput, DrawGlyphLeavesTheCursorAndNamesTheGlyph) {
  SetTextCursor(20, 30);
  // The result is the glyph's index, which is also its image number in the comparison below; -1
  // means the font lacks the character.
  EXPECT_EQ(DrawGlyph('~'), 86);
  EXPECT_EQ(DrawGlyph('#'), -1);
  EXPECT_EQ(GetTextX(), 20);
  EXPECT_TRUE(SamePixels(ImagesAt({{86, 20, 30}}), DrawnPixels(0, 0, 320, 200)));
}

struct NumberCase {
  uint16_t value;
  int16_t digits;
  const char* shown;
  int16_t width;
};

TEST_F(TextOutput, NumbersHaveExactlyTheirDigitsWithLeadingZeros) {
  // Too many digits lose the leading ones: 123 in two digits shows "23". Digits differ in width,
  // so "41" takes 11 pixels and "23" takes 12.
  const NumberCase cases[] = {
      {0, 3, "000", 18}, {65535, 5, "65535", 30}, {123, 2, "23", 12},
      {7, 3, "007", 18}, {41, 2, "41", 11},       {9, 1, "9", 6},
  };
  for (const NumberCase& c : cases) {
    SetUp();
    SetTextCursor(100, 90);
    PrintNumber(c.value, c.digits);
    std::vector<PlacedImage> glyphs;
    int x = 100;
    for (const char* p = c.shown; *p != '\0'; ++p) {
      glyphs.push_back({Glyph(*p), x, 90});
      x += GlyphWidths[Glyph(*p)];
    }
    EXPECT_TRUE(SamePixels(ImagesAt(glyphs), DrawnPixels(0, 0, 320, 200))) << c.shown;
    EXPECT_EQ(GetTextX(), 100 + c.width) << c.shown;
    TearDown();
  }
}

TEST_F(TextOutput, EveryPrintContinuesWhereTheLastEnded) {
  SetTextCursor(50, 60);
  PrintText("ab\n");
  PrintNumber(12, 2);
  PutChar('.');
  // The line feed went back to x 50; "1" adds 4, "2" adds 6 and the full stop 2.
  EXPECT_EQ(GetTextX(), 50 + 4 + 6 + 2);
  EXPECT_EQ(TextState.y, 72);
}

}  // namespace
}  // namespace screens_test
