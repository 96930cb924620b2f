#include "screens/text_output.h"

#include "sprites/compiled_sprite.h"

namespace {

constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr int16_t kMaxNumberDigits = 5;
constexpr int16_t kFontLineHeight = 12;
constexpr int16_t kFontFixedAdvance = 8;

const FontInfo kFonts[] = {
    {GlyphWidths, GlyphOrder, kGlyphCount, kFontFixedAdvance, kFontLineHeight, 0},
};
constexpr int16_t kFontCount = sizeof kFonts / sizeof kFonts[0];

// Position of c in the glyph order, -1 when the font has no glyph for it.
int16_t GlyphIndex(uint8_t c) {
  for (int16_t i = 0; TextState.glyphOrder[i] != '\0'; ++i) {
    if (static_cast<uint8_t>(TextState.glyphOrder[i]) == c) return i;
  }
  return -1;
}

}  // namespace

// Font 0 is in place from power-on, so no print ever finds the cursor without
// a font.
TextStateRecord TextState = {0, kFontLineHeight, kFontFixedAdvance, 0, 0,
                             0, GlyphOrder,      GlyphWidths};

void SelectFont(int16_t font) {
  if (font < 0 || font >= kFontCount) return;
  const FontInfo& info = kFonts[font];
  TextState.firstGlyphSprite = info.firstGlyphSprite;
  TextState.lineHeight = info.lineHeight;
  TextState.fixedAdvance = info.fixedAdvance;
  TextState.glyphOrder = info.glyphOrder;
  TextState.glyphWidths = info.glyphWidths;
}

void SetTextCursor(int16_t x, int16_t y) {
  TextState.leftMargin = x;
  TextState.x = x;
  TextState.y = y;
}

int16_t GetTextX() { return TextState.x; }

// A character the font does not know (only a damaged highscore file can bring
// one) draws nothing and, in PutChar, does not move the cursor.
int16_t DrawGlyph(uint8_t c) {
  const int16_t index = GlyphIndex(c);
  if (index >= 0) {
    DrawObjectSprite(static_cast<uint16_t>(TextState.firstGlyphSprite + index), TextState.x,
                     TextState.y);
  }
  return index;
}

void PutChar(uint8_t c) {
  const int16_t index = DrawGlyph(c);
  if (index >= 0) TextState.x = static_cast<int16_t>(TextState.x + TextState.glyphWidths[index]);
}

void PrintText(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    const uint8_t c = static_cast<uint8_t>(*p);
    if (c == kLineFeed) {
      TextState.x = TextState.leftMargin;
      TextState.y = static_cast<int16_t>(TextState.y + TextState.lineHeight);
    } else if (c == kCarriageReturn) {
      TextState.y = static_cast<int16_t>(TextState.y + TextState.lineHeight);
    } else {
      PutChar(c);
    }
  }
}

void PrintNumber(uint16_t value, int16_t digits) {
  if (digits < 1) digits = 1;
  if (digits > kMaxNumberDigits) digits = kMaxNumberDigits;
  char text[kMaxNumberDigits + 1] = {};
  for (int16_t i = static_cast<int16_t>(digits - 1); i >= 0; --i) {
    text[i] = static_cast<char>('0' + value % 10);
    value = static_cast<uint16_t>(value / 10);
  }
  PrintText(text);
}
