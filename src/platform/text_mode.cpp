// The video BIOS's side of the text mode: setting mode 03h up, the teletype
// output (int 10h, ah = 0Eh) that DOS character output goes through, and the
// cursor the CRT controller blinks.
//
// The teletype keeps its cursor where the BIOS does, in the data area (column
// at 0040:0050, row at 0040:0051, page 0), and shows it through CRTC 0Eh/0Fh.
// Only page 0 is modelled. The adapter blinks the cursor from its count of
// vertical retraces: 8 frames lit, 8 dark, the first 8 after power-on lit.
#include "platform/text_mode.h"

#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

constexpr uint8_t kCrtcCursorStart = 0x0A;
constexpr uint8_t kCrtcCursorEnd = 0x0B;
constexpr uint8_t kCrtcCursorHigh = 0x0E;
constexpr uint8_t kCrtcCursorLow = 0x0F;
constexpr uint8_t kCursorOff = 0x20;
constexpr uint8_t kCursorLineMask = 0x1F;
// Mode 03h's cursor: an underline on lines 13 and 14 of the 16.
constexpr uint8_t kCursorFirstLine = 13;
constexpr uint8_t kCursorLastLine = 14;
constexpr uint64_t kFramesPerBlinkHalf = 8;

constexpr uint16_t kCursorColumnData = 0x50;
constexpr uint16_t kCursorRowData = 0x51;
constexpr uint16_t kCursorTypeData = 0x60;

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kBlankAttribute = 0x07;  // light grey on black
constexpr uint8_t kBell = 0x07;
constexpr uint8_t kBackspace = 0x08;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;

uint16_t CellAt(int row, int column) { return static_cast<uint16_t>(row * kTextColumns + column); }

void PutCell(uint16_t cell, uint8_t character, uint8_t attribute) {
  PcState.vga.planes[kCharacterPlane][CellOffset(cell)] = character;
  PcState.vga.planes[kAttributePlane][CellOffset(cell)] = attribute;
}

void LoadCharacterSet() {
  uint8_t* plane = PcState.vga.planes[kFontPlane];
  for (int character = 0; character < 256; ++character) {
    uint8_t* lines = plane + character * kFontBytesPerCharacter;
    for (int line = 0; line < kCharacterLines; ++line) lines[line] = kTextFont[character][line];
  }
}

void ClearScreen() {
  for (uint16_t cell = 0; cell < kTextColumns * kTextRows; ++cell)
    PutCell(cell, kBlank, kBlankAttribute);
}

void PlaceCursor(int row, int column) {
  PcState.biosData[kCursorColumnData] = static_cast<uint8_t>(column);
  PcState.biosData[kCursorRowData] = static_cast<uint8_t>(row);
  uint16_t cell = CellAt(row, column);
  PcState.vga.crtc[kCrtcCursorHigh] = static_cast<uint8_t>(cell >> 8);
  PcState.vga.crtc[kCrtcCursorLow] = static_cast<uint8_t>(cell);
  MarkDisplayChanged();
}

// Every line moves up by one; the last line becomes blanks in the colours of
// the cell the cursor stands on.
void ScrollUp(uint8_t attribute) {
  constexpr uint16_t kMovedCells = kTextColumns * (kTextRows - 1);
  for (uint16_t cell = 0; cell < kMovedCells; ++cell) {
    uint16_t below = static_cast<uint16_t>(cell + kTextColumns);
    PutCell(cell, PcState.vga.planes[kCharacterPlane][CellOffset(below)],
            PcState.vga.planes[kAttributePlane][CellOffset(below)]);
  }
  for (int column = 0; column < kTextColumns; ++column) {
    PutCell(CellAt(kTextRows - 1, column), kBlank, attribute);
  }
}

void WriteTeletype(uint8_t character) {
  // A program may have left anything in the data area: the cursor stays on the screen.
  int column = PcState.biosData[kCursorColumnData] % kTextColumns;
  int row = PcState.biosData[kCursorRowData] % kTextRows;
  switch (character) {
    case kBell:
      return;
    case kBackspace:
      if (column > 0) column -= 1;
      break;
    case kCarriageReturn:
      column = 0;
      break;
    case kLineFeed:
      row += 1;
      break;
    default:
      PcState.vga.planes[kCharacterPlane][CellOffset(CellAt(row, column))] = character;
      column += 1;
      if (column == kTextColumns) {
        column = 0;
        row += 1;
      }
      break;
  }
  if (row == kTextRows) {
    ScrollUp(PcState.vga.planes[kAttributePlane][CellOffset(CellAt(kTextRows - 1, column))]);
    row = kTextRows - 1;
  }
  PlaceCursor(row, column);
}

bool CursorLit(uint64_t frame) { return (frame / kFramesPerBlinkHalf) % 2 == 0; }

}  // namespace

bool ShowsText() { return (PcState.vga.biosMode & ~kKeepMemoryFlag) != kGraphicsMode256; }

void SetUpTextMode(bool keepMemory) {
  LoadCharacterSet();
  if (!keepMemory) ClearScreen();
  PcState.vga.crtc[kCrtcCursorStart] = kCursorFirstLine;
  PcState.vga.crtc[kCrtcCursorEnd] = kCursorLastLine;
  PcState.biosData[kCursorTypeData] = kCursorLastLine;
  PcState.biosData[kCursorTypeData + 1] = kCursorFirstLine;
  PlaceCursor(0, 0);
}

void DescribePicture(Screen& screen) {
  if (!ShowsText()) {
    screen.width = kGraphicsPictureWidth;
    screen.height = kGraphicsPictureHeight;
    screen.cursor = TextCursor{};
    return;
  }
  const uint8_t* crtc = PcState.vga.crtc;
  screen.width = kTextPictureWidth;
  screen.height = kTextPictureHeight;
  screen.cursor.address = static_cast<uint16_t>(crtc[kCrtcCursorHigh] << 8 | crtc[kCrtcCursorLow]);
  screen.cursor.firstLine = crtc[kCrtcCursorStart] & kCursorLineMask;
  screen.cursor.lastLine = crtc[kCrtcCursorEnd] & kCursorLineMask;
  screen.cursor.shown =
      (crtc[kCrtcCursorStart] & kCursorOff) == 0 && CursorLit(PcState.clock.frame);
}

bool CursorBlinkTurns(uint64_t frame) { return ShowsText() && frame % kFramesPerBlinkHalf == 0; }

}  // namespace machine

void BiosWriteTeletype(char c) {
  machine::EnterCall();
  if (machine::ShowsText()) machine::WriteTeletype(static_cast<uint8_t>(c));
}

}  // namespace pc
