// The text mode: the BIOS teletype puts DOS output into the cells at B800,
// the picture shows each cell as 9 x 16 dots of its character, and the
// cursor blinks from the count of vertical retraces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc_fixture.h"
#include "platform/text_mode.h"

namespace platform_test {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kPictureWidth = 720;
// The DAC component 42 widened to eight bits: 42 * 4 + 2 = 170.
constexpr uint8_t kGrey = 0xAA;  // colour 7, light grey, as 8 bits

// Looks at the text screen from two sides: the cell bytes in planes 0 and 1, and the dots rendered
// from host.lastScreen. Typed text can be read from the planes at once, but a test of the picture
// first waits for a retrace to get a current screen.
class TextModeTest : public PcTest {
 protected:
  // A cell's character is in plane 0 and its attribute in plane 1, both at twice the cell number:
  // row 1, column 2 is cell 82, offset 164.
  static uint8_t CharacterAt(int row, int column) {
    return PlaneByte(0, static_cast<uint16_t>((row * kColumns + column) * 2));
  }
  static uint8_t AttributeAt(int row, int column) {
    return PlaneByte(1, static_cast<uint16_t>((row * kColumns + column) * 2));
  }
  static std::string RowText(int row, int length) {
    std::string text;
    for (int column = 0; column < length; ++column)
      text += static_cast<char>(CharacterAt(row, column));
    return text;
  }
  // The cursor position counts cells, not bytes, with the high byte in register 0x0E: cell 1920 is
  // held as 0x07 and 0x80.
  static uint16_t CursorCell() {
    return static_cast<uint16_t>(GetRegister(0x3D4, 0x0E) << 8 | GetRegister(0x3D4, 0x0F));
  }
  static void Type(const std::string& text) {
    for (char c : text) pc::DosPutChar(c);
  }
  std::vector<uint8_t> Render() {
    const pc::Screen& screen = host.lastScreen;
    // The size comes from the screen itself, so the buffer fits whichever mode is shown; size_t
    // makes the multiplication wide from the start.
    std::vector<uint8_t> rgb(size_t{screen.width} * screen.height * 3, 0xCD);
    pc::RenderScreen(screen, rgb.data());
    return rgb;
  }
  // The dots of one cell as '.' and 'X' (grey), 16 lines of 9.
  static std::vector<std::string> CellDots(const std::vector<uint8_t>& rgb, int row, int column) {
    std::vector<std::string> lines;
    for (int line = 0; line < 16; ++line) {
      std::string dots;
      for (int dot = 0; dot < 9; ++dot) {
        // Skips whole picture lines, then cells of nine dots, then three bytes a dot: row 1,
        // column 2 starts at (16 * 720 + 18) * 3 = 34614.
        const uint8_t* pixel = &rgb[((row * 16 + line) * kPictureWidth + column * 9 + dot) * 3];
        bool grey = pixel[0] == kGrey && pixel[1] == kGrey && pixel[2] == kGrey;
        bool black = pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
        // Any other colour becomes '?', which no expected pattern contains, so it fails the
        // comparison and can be seen in the message.
        dots += grey ? 'X' : black ? '.' : '?';
      }
      lines.push_back(dots);
    }
    return lines;
  }
  // The character set's dots for a character, with the ninth column as the
  // adapter fills it.
  static std::vector<std::string> FontDots(uint8_t character, bool repeatEighth) {
    std::vector<std::string> lines;
    for (int line = 0; line < 16; ++line) {
      std::string dots;
      uint8_t bits = pc::machine::kTextFont[character][line];
      // Bit 7 is the leftmost dot.
      for (int dot = 0; dot < 8; ++dot) dots += (bits & (0x80 >> dot)) ? 'X' : '.';
      dots += repeatEighth && (bits & 1) ? 'X' : '.';
      lines.push_back(dots);
    }
    return lines;
  }
};

// No retrace is waited for here: power-on has already given the host the screen of frame 0.
TEST_F(TextModeTest, PowerOnIsTheTextModeWithBlankCellsAndTheCursorHome) {
  EXPECT_EQ(pc::BiosGetVideoMode(), 0x03);
  for (int row : {0, 12, 24}) {
    for (int column : {0, 40, 79}) {
      EXPECT_EQ(CharacterAt(row, column), ' ');
      EXPECT_EQ(AttributeAt(row, column), 0x07);
    }
  }
  EXPECT_EQ(CursorCell(), 0);
  EXPECT_EQ(host.lastScreen.width, 720);
  EXPECT_EQ(host.lastScreen.height, 400);
}

// The cursor is a cell number, row * 80 + column, so 84 means row 1, column 4.
struct TeletypeCase {
  const char* what;
  std::string typed;
  std::string row0;  // the first cells of row 0
  std::string row1;
  uint16_t cursor;
};

TEST_F(TextModeTest, TheTeletypeWritesAtTheCursorAndMovesItAsATerminal) {
  // In the line feed case "ab" leaves the cursor at column 2, the feed moves it to cell 82, and
  // "cd" ends at 84. With a carriage return after the feed it drops back to cell 80 and ends at
  // 82. Backspace only moves the cursor; it is the X that replaces the b.
  const TeletypeCase cases[] = {
      {"plain text", "Zepo", "Zepo", "    ", 4},
      {"line feed keeps the column", "ab\ncd", "ab  ", "  cd", 84},
      {"carriage return goes home", "abc\rX", "Xbc ", "    ", 1},
      {"the banner's line end", "ab\n\rcd", "ab  ", "cd  ", 82},
      {"backspace steps back", "ab\bX", "aX  ", "    ", 2},
      {"backspace stops at the edge", "\b\bQ", "Q   ", "    ", 1},
      {"the bell is not shown", "a\ab", "ab  ", "    ", 2},
  };
  for (const TeletypeCase& c : cases) {
    // The mode set blanks the cells and homes the cursor, so no case sees the text of the one
    // before.
    pc::BiosSetVideoMode(0x03);
    Type(c.typed);
    EXPECT_EQ(RowText(0, 4), c.row0) << c.what;
    EXPECT_EQ(RowText(1, 4), c.row1) << c.what;
    EXPECT_EQ(CursorCell(), c.cursor) << c.what;
    // The BIOS keeps its own copy of the position, row in the high byte and column in the low one;
    // cell 84 reads as 0x0104. It must agree with the cursor registers.
    EXPECT_EQ(pc::ReadBiosWord(0x50), (c.cursor / kColumns) << 8 | c.cursor % kColumns) << c.what;
    EXPECT_EQ(AttributeAt(0, 0), 0x07) << c.what << ": the colours stay";
  }
}

TEST_F(TextModeTest, ALineWrapsAtColumn80AndTheLastLineScrollsTheScreenUp) {
  // The 80 signs fill row 0 exactly, so W goes to cell 80 and the cursor ends at 81.
  Type(std::string(kColumns, '=') + "W");
  EXPECT_EQ(CharacterAt(0, 79), '=');
  EXPECT_EQ(RowText(1, 2), "W ");
  EXPECT_EQ(CursorCell(), kColumns + 1);

  pc::BiosSetVideoMode(0x03);
  for (int line = 0; line < kRows; ++line)
    Type(std::string(1, static_cast<char>('A' + line)) + "\r\n");
  // 25 lines and the line feed after the last: A went off the top.
  EXPECT_EQ(CharacterAt(0, 0), 'B');
  EXPECT_EQ(CharacterAt(23, 0), 'Y');
  EXPECT_EQ(RowText(24, 3), "   ");
  // The row freed by the scroll must get the grey attribute as well as blanks, or text typed there
  // later could be invisible.
  EXPECT_EQ(AttributeAt(24, 0), 0x07);
  EXPECT_EQ(CursorCell(), 24 * kColumns);
}

TEST_F(TextModeTest, DosWritesToStandardOutputReachTheScreenAndTheConsole) {
  const char text[] = "Hallo";
  // The count of 5 leaves out the terminating zero, and the call returns the number of characters
  // written.
  EXPECT_EQ(pc::DosWrite(1, text, 5), 5);
  EXPECT_EQ(RowText(0, 5), "Hallo");
  EXPECT_EQ(host.console, "Hallo");
}

TEST_F(TextModeTest, ModeSetClearsTheCellsUnlessMemoryIsKept) {
  Type("Zepo");
  // Bit 7 of the mode number asks for the memory to be kept: 0x83 is mode 3 without the clearing.
  pc::BiosSetVideoMode(0x83);
  EXPECT_EQ(RowText(0, 4), "Zepo");
  EXPECT_EQ(CursorCell(), 0) << "the cursor goes home either way";
  pc::BiosSetVideoMode(0x03);
  EXPECT_EQ(RowText(0, 4), "    ");
}

TEST_F(TextModeTest, InTheGraphicsModeTheTeletypeDrawsNothing) {
  pc::BiosSetVideoMode(0x13);
  Type("Zepo");
  // These are the offsets where the text mode would have put the first cells; the console still
  // receives the text.
  for (uint16_t offset = 0; offset < 8; ++offset) EXPECT_EQ(PlaneByte(0, offset), 0) << offset;
  EXPECT_EQ(host.console, "Zepo");
}

TEST_F(TextModeTest, EachCellShowsItsCharacterInNineBySixteenDots) {
  // A letter, a descender, a line-drawing character (its ninth column
  // repeats the eighth) and the rule, on row 1 away from the cursor.
  const uint8_t characters[] = {'A', 'g', '_', 0xC4};
  // Moves to row 1, since the lit cursor in row 0 would add dots to its cell.
  Type("\r\n");
  for (uint8_t character : characters) Type(std::string(1, static_cast<char>(character)));
  pc::BiosSetVideoMode(0x83);  // the cursor back home, out of the way
  WaitRetraceStart();
  std::vector<uint8_t> rgb = Render();
  for (int column = 0; column < 4; ++column) {
    uint8_t character = characters[column];
    // Of the four, only 0xC4 carries its eighth dot into the ninth column, so that a rule runs
    // unbroken from cell to cell; the others end in a blank column.
    EXPECT_EQ(CellDots(rgb, 1, column), FontDots(character, character == 0xC4)) << column;
  }
  EXPECT_EQ(CellDots(rgb, 1, 4), FontDots(' ', false));
}

TEST_F(TextModeTest, TheAttributeGivesForegroundAndBackgroundFromTheDac) {
  // Attributes are in plane 1, so only that plane is opened. In 0x1E the low four bits choose
  // foreground 14 and the high ones background 1.
  SetMapMask(0x02);
  pc::WriteVideo(2 * (kColumns + 1), 0x1E);  // yellow on blue, cell 81
  SetMapMask(0x0F);
  SetMapMask(0x01);
  pc::WriteVideo(2 * (kColumns + 1), 'O');
  SetMapMask(0x0F);
  WaitRetraceStart();
  std::vector<uint8_t> rgb = Render();
  int yellow = 0, blue = 0;
  for (int line = 0; line < 16; ++line) {
    for (int dot = 0; dot < 9; ++dot) {
      // Adding 16 lines and 9 dots skips row 0 and column 0, which leads to cell 81.
      const uint8_t* p = &rgb[((16 + line) * kPictureWidth + 9 + dot) * 3];
      if (p[0] == 0xFF && p[1] == 0xFF && p[2] == 0x55) ++yellow;
      if (p[0] == 0 && p[1] == 0 && p[2] == 0xAA) ++blue;
    }
  }
  // Without this check a cell of nothing but background would pass the sum below.
  EXPECT_GT(yellow, 0);
  EXPECT_EQ(yellow + blue, 16 * 9) << "every dot is one of the two";
}

// The adapter blinks the cursor every 8 retraces; a picture whose only
// change is the blink is a new picture for the hosts.
TEST_F(TextModeTest, TheCursorBlinksEightFramesLitAndEightDark) {
  std::vector<bool> shown;
  std::vector<uint64_t> versions;
  // The handler is set after power-on, so frame 0 is not recorded and entry 0 belongs to frame 1.
  host.onRetrace = [&](uint64_t, const pc::Screen& screen) {
    shown.push_back(screen.cursor.shown);
    versions.push_back(screen.version);
  };
  for (int frame = 1; frame <= 32; ++frame) WaitRetraceStart();
  ASSERT_EQ(shown.size(), 32u);
  for (int frame = 1; frame <= 32; ++frame) {
    // An even count of eights is lit: frames 1 to 7 lit, 8 to 15 dark, 16 to 23 lit. The version
    // must therefore change at 8, 16, 24 and 32 and at no other frame.
    EXPECT_EQ(shown[frame - 1], (frame / 8) % 2 == 0) << "frame " << frame;
    bool turns = frame % 8 == 0;
    if (frame > 1) {
      EXPECT_EQ(versions[frame - 1] != versions[frame - 2], turns) << "frame " << frame;
    }
  }
}

TEST_F(TextModeTest, TheLitCursorUnderlinesItsCellOnLines13And14) {
  Type("A");
  WaitRetraceStart();  // frame 1: lit
  ASSERT_TRUE(host.lastScreen.cursor.shown);
  EXPECT_EQ(host.lastScreen.cursor.address, 1);
  std::vector<std::string> expected = FontDots(' ', false);
  // The cursor covers all nine dots, the ninth column included, although the blank under it has
  // none.
  expected[13] = expected[14] = "XXXXXXXXX";
  EXPECT_EQ(CellDots(Render(), 0, 1), expected);

  for (int frame = 2; frame <= 8; ++frame) WaitRetraceStart();  // frame 8: dark
  ASSERT_FALSE(host.lastScreen.cursor.shown);
  EXPECT_EQ(CellDots(Render(), 0, 1), FontDots(' ', false));
  EXPECT_EQ(CellDots(Render(), 0, 0), FontDots('A', false));
}

TEST_F(TextModeTest, ACursorSwitchedOffIsNeverShown) {
  // Bit 0x20 of the cursor start register switches the cursor off; 13 keeps its first line. Frame
  // 1 is in the lit half of the blink, so only this bit can hide it.
  SetRegister(0x3D4, 0x0A, 0x20 | 13);
  WaitRetraceStart();
  EXPECT_FALSE(host.lastScreen.cursor.shown);
}

TEST_F(TextModeTest, TheGraphicsModeIsTheSmallPicture) {
  pc::BiosSetVideoMode(0x13);
  WaitRetraceStart();
  EXPECT_EQ(host.lastScreen.width, 320);
  EXPECT_EQ(host.lastScreen.height, 200);
  // Frame 1 would be lit in the text mode, so it is the graphics mode that hides the cursor.
  EXPECT_FALSE(host.lastScreen.cursor.shown);
}

}  // namespace
}  // namespace platform_test
