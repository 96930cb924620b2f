// Keys as the keyboard controller reports them: scan code set 1, the make
// code with bit 7 clear and the break code with bit 7 set, and the 0xE0
// prefix in front of both for the keys a real keyboard reports as extended
// (the separate cursor block, right Alt and Ctrl, keypad Enter and slash).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KeyCode {
  uint8_t make = 0;       // set-1 make code, 0x01..0x7F
  bool extended = false;  // sent with the 0xE0 prefix

  bool operator==(const KeyCode& other) const {
    return make == other.make && extended == other.extended;
  }
  bool operator!=(const KeyCode& other) const { return !(*this == other); }
};

// The bytes the keyboard sends when the key goes down or comes up.
std::vector<uint8_t> MakeBytes(KeyCode key);
std::vector<uint8_t> BreakBytes(KeyCode key);

// Script names: esc enter space backspace left right up down alt, the
// letters a-z and the digits 0-9 (by their place on a US keyboard, as the
// codes are positions), or a code written in hex: 0x36, or 0xe04b for an
// extended key. Names are case-insensitive.
std::optional<KeyCode> KeyCodeFromName(const std::string& name);
// The script name of a key: its name when it has one, else its hex form.
std::string KeyNameOf(KeyCode key);

// Keys by position as USB keyboards number them (HID usage page 7, which SDL's
// scancodes follow). Keys a PC/AT keyboard does not have give nothing.
std::optional<KeyCode> KeyCodeFromUsbUsage(int usage);
