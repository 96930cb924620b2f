// The font's characters in glyph order and their advances: the game draws
// with them, and the asset compiler checks every glyph picture against them.
#include "screens/text_output.h"

const char GlyphOrder[] =
    "abcdefghijklmnopqrstuvwxyz\x84\x94\x81\xE1@ ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8E\x99\x9A"
    "1234567890!?.:,()<>'+-_}{~&/";
static_assert(sizeof GlyphOrder == kGlyphCount + 1, "one glyph per character of the order");

const uint8_t GlyphWidths[kGlyphCount] = {
    6, 6, 6, 6, 6, 4, 6, 6, 2, 3, 6, 3, 8,  6, 6, 6,  6, 4, 6, 4, 6, 7, 10, 7, 7, 6,  // a..z
    6, 6, 6, 6,                                                                       // ä ö ü ß
    6,                                                                                // @
    3,                                                                                // blank
    8, 7, 7, 7, 6, 6, 7, 7, 2, 6, 7, 6, 10, 7, 7, 7,  8, 7, 7, 6, 7, 8, 10, 7, 8, 7,  // A..Z
    8, 7, 7,                                                                          // Ä Ö Ü
    4, 6, 6, 7, 6, 6, 6, 6, 6, 6,                                                     // 1..9 0
    2, 5, 2, 2, 3, 4, 4, 5, 5, 3, 6, 6, 8,  7, 7, 11, 9, 8,  // ! ? . : , ( ) < > ' + - _ } { ~ & /
};
