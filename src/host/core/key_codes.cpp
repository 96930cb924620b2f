/*
 * Translates keys between three forms: script names, USB usages and set-1 codes, and spells a code
 * out as the bytes a keyboard sends. Constant tables drive it and no state is kept, so the
 * functions can be called in any order. A name is tried as a named key, then as a letter, a digit
 * and last as hex. KeyNameOf searches in the same order, so for a make code from 0x01 to 0x7F the
 * name it gives reads back as the same key.
 */
#include "host/core/key_codes.h"

#include <cctype>
#include <cstdio>

#include "host/core/hex_digit.h"

namespace {

constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr uint8_t kBreakBit = 0x80;

struct NamedKey {
  const char* name;
  KeyCode key;
};

// The named keys; letters and digits follow in their own tables.
constexpr NamedKey kNamedKeys[] = {
    {"esc", {0x01, false}},       {"enter", {0x1C, false}}, {"space", {0x39, false}},
    {"backspace", {0x0E, false}}, {"left", {0x4B, true}},   {"right", {0x4D, true}},
    {"up", {0x48, true}},         {"down", {0x50, true}},   {"alt", {0x38, false}},
};

// Set-1 make codes of the letters a..z.
constexpr uint8_t kLetterCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Set-1 make codes of the digits 0..9 (the 0 key sits after the 9).
constexpr uint8_t kDigitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

// USB usages 40..56 and 57..69: Enter .. slash, Caps Lock, F1 .. F12.
constexpr uint8_t kUsbMainBlock[] = {
    0x1C, 0x01, 0x0E, 0x0F, 0x39, 0x0C, 0x0D, 0x1A, 0x1B, 0x2B, 0x2B, 0x27, 0x28, 0x29, 0x33,
    0x34, 0x35, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58,
};

// Holds the usages above the main block, where the codes follow no run and some carry the prefix,
// so each is found by search rather than by index.
struct UsbKey {
  int usage;
  KeyCode key;
};

// The cursor block, the keypad, the modifiers and the rest by position.
constexpr UsbKey kUsbOtherKeys[] = {
    {71, {0x46, false}},  {73, {0x52, true}},  {74, {0x47, true}},   {75, {0x49, true}},
    {76, {0x53, true}},   {77, {0x4F, true}},  {78, {0x51, true}},   {79, {0x4D, true}},
    {80, {0x4B, true}},   {81, {0x50, true}},  {82, {0x48, true}},   {83, {0x45, false}},
    {84, {0x35, true}},   {85, {0x37, false}}, {86, {0x4A, false}},  {87, {0x4E, false}},
    {88, {0x1C, true}},   {89, {0x4F, false}}, {90, {0x50, false}},  {91, {0x51, false}},
    {92, {0x4B, false}},  {93, {0x4C, false}}, {94, {0x4D, false}},  {95, {0x47, false}},
    {96, {0x48, false}},  {97, {0x49, false}}, {98, {0x52, false}},  {99, {0x53, false}},
    {100, {0x56, false}}, {101, {0x5D, true}}, {224, {0x1D, false}}, {225, {0x2A, false}},
    {226, {0x38, false}}, {227, {0x5B, true}}, {228, {0x1D, true}},  {229, {0x36, false}},
    {230, {0x38, true}},  {231, {0x5C, true}},
};

std::string Lowered(const std::string& text) {
  std::string lowered;
  // The cast matters: std::tolower is undefined for most negative values, which a plain char above
  // 0x7F can be.
  for (char c : text) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

// "0x36" or "0xe04b"; name already lowered.
std::optional<KeyCode> KeyCodeFromHex(const std::string& name) {
  // Checked first so that the two prefix characters exist. Two hex digits mean a plain key, four
  // an extended one.
  if (name.size() != 4 && name.size() != 6) return std::nullopt;
  if (name[0] != '0' || name[1] != 'x') return std::nullopt;
  int value = 0;
  for (size_t i = 2; i < name.size(); ++i) {
    int digit = HexDigit(name[i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + digit;
  }
  KeyCode key;
  if (name.size() == 6) {
    // Four digits must start with the prefix: 0xe04b leaves 0xE0 after the shift and 0x4B as the
    // make code, while 0x1234 gives nothing.
    if ((value >> 8) != kExtendedPrefix) return std::nullopt;
    key.extended = true;
  }
  key.make = static_cast<uint8_t>(value & 0xFF);
  // With bit 7 set, the make byte would read as a key coming up: 0xb6 is refused because it is the
  // break code of 0x36.
  if (key.make == 0 || (key.make & kBreakBit) != 0) return std::nullopt;
  return key;
}

}  // namespace

std::vector<uint8_t> MakeBytes(KeyCode key) {
  if (key.extended) return {kExtendedPrefix, key.make};
  return {key.make};
}

std::vector<uint8_t> BreakBytes(KeyCode key) {
  // Only the code takes the break bit, not the prefix: extended 0x4B comes up as E0 CB.
  const uint8_t breakCode = static_cast<uint8_t>(key.make | kBreakBit);
  if (key.extended) return {kExtendedPrefix, breakCode};
  return {breakCode};
}

std::optional<KeyCode> KeyCodeFromName(const std::string& name) {
  const std::string lowered = Lowered(name);
  for (const NamedKey& named : kNamedKeys) {
    if (lowered == named.name) return named.key;
  }
  if (lowered.size() == 1 && lowered[0] >= 'a' && lowered[0] <= 'z') {
    return KeyCode{kLetterCodes[lowered[0] - 'a'], false};
  }
  if (lowered.size() == 1 && lowered[0] >= '0' && lowered[0] <= '9') {
    return KeyCode{kDigitCodes[lowered[0] - '0'], false};
  }
  return KeyCodeFromHex(lowered);
}

std::string KeyNameOf(KeyCode key) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.key == key) return named.name;
  }
  // The letter and digit tables hold unprefixed codes only, so extended 0x1E must not be named
  // "a"; it becomes 0xe01e.
  if (!key.extended) {
    for (int i = 0; i < 26; ++i) {
      if (kLetterCodes[i] == key.make) return std::string(1, static_cast<char>('a' + i));
    }
    for (int i = 0; i < 10; ++i) {
      if (kDigitCodes[i] == key.make) return std::string(1, static_cast<char>('0' + i));
    }
  }
  // The longest form, such as 0xe04b, takes six characters and the terminator.
  char hex[8];
  std::snprintf(hex, sizeof hex, key.extended ? "0xe0%02x" : "0x%02x", key.make);
  return hex;
}

std::optional<KeyCode> KeyCodeFromUsbUsage(int usage) {
  if (usage >= 4 && usage <= 29) return KeyCode{kLetterCodes[usage - 4], false};
  // Usages run 1 to 9 and then 0, but the table starts at 0: usage 30 reads index 1 (0x02) and
  // usage 38 index 9 (0x0A).
  if (usage >= 30 && usage <= 38) return KeyCode{kDigitCodes[usage - 29], false};
  if (usage == 39) return KeyCode{kDigitCodes[0], false};
  const int mainBlockSize = static_cast<int>(sizeof kUsbMainBlock);
  // The entries are single bytes, so sizeof counts them: 30 entries cover usages 40 to 69.
  if (usage >= 40 && usage < 40 + mainBlockSize) return KeyCode{kUsbMainBlock[usage - 40], false};
  for (const UsbKey& other : kUsbOtherKeys) {
    if (other.usage == usage) return other.key;
  }
  return std::nullopt;
}
