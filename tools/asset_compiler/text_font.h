// The character set of the PC's text mode: 256 characters of 8 x 16 dots,
// drawn in assets/text_font/, compiled into the platform's video BIOS.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "asset_paths.h"

constexpr int kTextCharacters = 256;
constexpr int kTextCharacterLines = 16;
constexpr int kTextCharacterDots = 8;

// Each character's 16 lines, the leftmost dot in bit 7. A character the
// source does not draw is blank.
using TextFont = std::array<std::array<uint8_t, kTextCharacterLines>, kTextCharacters>;

// Reads the source:
//
//   legend ... end        "." clear, any other entry ink
//   char CODE [SHOWN]     CODE 0x00..0xFF; SHOWN, if given, the character in
//                         UTF-8 (or "space"), checked against CODE
//   16 grid lines of 8
//
// and checks that every printable ASCII character is drawn once, and that
// letters and digits sit on the lines of the set: capitals, digits and
// ascenders from line 3, the x-height from line 6, the baseline on line 12,
// descenders to line 15, column 7 left free as the gap to the next cell.
bool ReadTextFontSource(const std::string& path, TextFont* font);
// The C++ table the platform's video BIOS loads into the adapter.
bool WriteTextFontTable(const TextFont& font, const std::string& path);
// The whole set, 16 x 16 cells of 9 x 16 dots as the adapter shows them,
// light grey on black, at twice the size.
bool WriteTextFontPreview(const TextFont& font, const std::string& path);

// Compiles assets/text_font/cp437.txt into generated/text_font.cpp and its preview.
bool CompileTextFont(const AssetPaths& paths);
