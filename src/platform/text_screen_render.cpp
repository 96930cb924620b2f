// The text mode's picture: 25 rows of 80 cells from the latched start
// address, each row lineOffset cells after the one before, each cell 9 x 16
// dots: the 8 dots of its character's line, and a ninth that repeats the
// eighth for the line-drawing characters C0h-DFh and is background for all
// others. The attribute's foreground (bits 0-3) and background (bits 4-6)
// are colours 0-15 of the DAC; the attribute controller's palette is taken as
// the identity, and blinking characters (bit 7) are shown steadily (neither
// is modelled). The lit cursor covers its lines of its cell in the cell's
// foreground.
#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc::machine {
namespace {

constexpr int kDotsPerCell = 9;
constexpr uint8_t kFirstLineDrawing = 0xC0;
constexpr uint8_t kLastLineDrawing = 0xDF;

// The 9 dots of one line of a character, bit 8 the leftmost.
uint16_t CellDots(const Screen& screen, uint8_t character, int line) {
  uint16_t dots = screen.planes[kFontPlane][character * kFontBytesPerCharacter + line];
  bool repeatsEighth = character >= kFirstLineDrawing && character <= kLastLineDrawing;
  return static_cast<uint16_t>(dots << 1 | (repeatsEighth ? dots & 1 : 0));
}

bool CursorCovers(const Screen& screen, uint16_t cell, int line) {
  const TextCursor& cursor = screen.cursor;
  return cursor.shown && cursor.address == cell && line >= cursor.firstLine &&
         line <= cursor.lastLine;
}

void RenderCell(const Screen& screen, uint16_t cell, uint8_t* colours) {
  uint8_t character = screen.planes[kCharacterPlane][CellOffset(cell)];
  uint8_t attribute = screen.planes[kAttributePlane][CellOffset(cell)];
  const uint8_t background = attribute >> 4 & 0x07;
  const uint8_t foreground = attribute & 0x0F;
  for (int line = 0; line < kCharacterLines; ++line) {
    uint16_t dots = CursorCovers(screen, cell, line) ? 0x1FF : CellDots(screen, character, line);
    uint8_t* out = colours + line * kTextPictureWidth;
    for (int dot = 0; dot < kDotsPerCell; ++dot) {
      out[dot] = dots >> (kDotsPerCell - 1 - dot) & 1 ? foreground : background;
    }
  }
}

}  // namespace

void RenderTextScreen(const Screen& screen, uint8_t* colours) {
  for (int row = 0; row < kTextRows; ++row) {
    uint16_t first = static_cast<uint16_t>(screen.startAddress + row * screen.lineOffset);
    for (int column = 0; column < kTextColumns; ++column) {
      uint8_t* cell = colours + row * kCharacterLines * kTextPictureWidth + column * kDotsPerCell;
      RenderCell(screen, static_cast<uint16_t>(first + column), cell);
    }
  }
}

}  // namespace pc::machine
