// The game's font: 89 glyphs, object sprites 0..88, in the order the text
// output searches them, each with its advance.
#pragma once

#include <string>

#include "screens/text_output.h"  // the game's glyph order and advances
#include "source_text.h"
#include "sprite_picture.h"

constexpr int kSpaceGlyph = 31;
constexpr int kGlyphCellHeight = 12;

// Turns UTF-8 text into code page 437 for the characters the game writes
// (ASCII and äöüßÄÖÜ); anything else becomes '?'.
std::string ToCodePage437(const std::string& utf8);

// Reads the font source into pictures 0..88:
//
//   shade C0 C1 ... C11       the ink's colour on each line of the 12-line cell
//   legend ... end            "ink" names the shaded ink
//   glyph CHAR                CHAR in UTF-8, or "space"; then
//   grid W 12                 W = the advance, at most 10
//
// and checks every glyph's lines, columns, pixel count and colours.
bool ReadFontSource(const std::string& path, const ColourNames& names, SpritePictures* pictures);
