// The game's proportional font and its one text cursor.
#pragma once

#include <cstdint>

constexpr int kGlyphCount = 89;
extern const char GlyphOrder[];  // code page 437, zero-terminated
extern const uint8_t GlyphWidths[kGlyphCount];

struct FontInfo {
  const uint8_t* glyphWidths;
  const char* glyphOrder;
  int16_t glyphCount;
  int16_t fixedAdvance;
  int16_t lineHeight;
  int16_t firstGlyphSprite;
};

struct TextStateRecord {
  int16_t firstGlyphSprite;
  int16_t lineHeight;
  int16_t fixedAdvance;
  int16_t leftMargin;
  int16_t y;
  int16_t x;
  const char* glyphOrder;
  const uint8_t* glyphWidths;
};
extern TextStateRecord TextState;

void SelectFont(int16_t font);
void SetTextCursor(int16_t x, int16_t y);
int16_t GetTextX();
int16_t DrawGlyph(uint8_t c);  // glyph index, -1 for a character outside the font
void PutChar(uint8_t c);
void PrintText(const char* text);
void PrintNumber(uint16_t value, int16_t digits);
