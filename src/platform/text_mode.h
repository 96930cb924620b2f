// The text mode 03h as the adapter keeps it: 80 x 25 character cells at
// B800:0000, two bytes a cell, the character and its attribute (background in
// bits 4-6, foreground in bits 0-3). The adapter's odd/even addressing stores
// the character byte of cell n (B800:2n) in plane 0 and the attribute byte
// (B800:2n+1) in plane 1, both at offset 2n; plane 2 holds the character set,
// 32 bytes a character, of which the first 16 are its dot lines, top first,
// the leftmost dot in bit 7.
#pragma once

#include <cstdint>

#include "platform/pc.h"

namespace pc::machine {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;
constexpr int kCharacterLines = 16;
constexpr uint16_t kFontBytesPerCharacter = 32;
constexpr uint8_t kCharacterPlane = 0;
constexpr uint8_t kAttributePlane = 1;
constexpr uint8_t kFontPlane = 2;

// The character set the video BIOS loads with mode 03h: 256 characters of 16
// dot lines. Made by the asset compiler from the game's own drawings.
extern const uint8_t kTextFont[256][kCharacterLines];

// Where the bytes of a cell lie in their planes (offsets wrap at 64 KB).
inline uint16_t CellOffset(uint16_t cell) { return static_cast<uint16_t>(cell * 2u); }

bool ShowsText();
// What the video BIOS does for mode 03h once its registers are set: the
// character set into plane 2, the colours, the cursor home and its shape,
// and, unless memory is kept, every cell a blank.
void SetUpTextMode(bool keepMemory);
// The picture's size and, in the text mode, the cursor as this frame shows it.
void DescribePicture(Screen& screen);
// True at a retrace where the cursor's blink turns on or off.
bool CursorBlinkTurns(uint64_t frame);

// text_screen_render.cpp
// The picture as DAC colours, kTextPictureWidth x kTextPictureHeight bytes.
void RenderTextScreen(const Screen& screen, uint8_t* colours);

}  // namespace pc::machine
