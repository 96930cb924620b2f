/*
 * Checks the conversions around KeyCode, which pairs a set 1 scan code with a flag for the 0xE0
 * prefix. Names and hex forms go in through KeyCodeFromName and come back through KeyNameOf;
 * MakeBytes and BreakBytes turn a code into the bytes of a press and a release.
 * KeyCodeFromUsbUsage reaches the same codes from USB keyboard usages. Input that stands for no
 * key yields an empty optional.
 */
#include "host/core/key_codes.h"

#include <gtest/gtest.h>

namespace {

struct NamedKeyCase {
  std::string name;
  std::vector<uint8_t> make;
  std::vector<uint8_t> breakCode;
};

class KeyNames : public ::testing::TestWithParam<NamedKeyCase> {};

TEST_P(KeyNames, GiveTheBytesARealKeyboardSends) {
  auto key = KeyCodeFromName(GetParam().name);
  ASSERT_TRUE(key) << GetParam().name;
  EXPECT_EQ(MakeBytes(*key), GetParam().make);
  // A release repeats the press with the top bit set in the last byte only: E0 4B becomes E0 CB,
  // the prefix staying as it is.
  EXPECT_EQ(BreakBytes(*key), GetParam().breakCode);
  // The codes are compared, not the names, so "Y" or "0xE038" may come back in another spelling.
  EXPECT_EQ(KeyCodeFromName(KeyNameOf(*key)), key);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(NamedKeyCase{"esc", {0x01}, {0x81}}, NamedKeyCase{"enter", {0x1C}, {0x9C}},
                      NamedKeyCase{"space", {0x39}, {0xB9}},
                      NamedKeyCase{"backspace", {0x0E}, {0x8E}},
                      NamedKeyCase{"left", {0xE0, 0x4B}, {0xE0, 0xCB}},
                      NamedKeyCase{"right", {0xE0, 0x4D}, {0xE0, 0xCD}},
                      NamedKeyCase{"up", {0xE0, 0x48}, {0xE0, 0xC8}},
                      NamedKeyCase{"down", {0xE0, 0x50}, {0xE0, 0xD0}},
                      NamedKeyCase{"alt", {0x38}, {0xB8}}, NamedKeyCase{"p", {0x19}, {0x99}},
                      NamedKeyCase{"j", {0x24}, {0xA4}}, NamedKeyCase{"k", {0x25}, {0xA5}},
                      NamedKeyCase{"t", {0x14}, {0x94}}, NamedKeyCase{"a", {0x1E}, {0x9E}},
                      NamedKeyCase{"z", {0x2C}, {0xAC}}, NamedKeyCase{"Y", {0x15}, {0x95}},
                      NamedKeyCase{"1", {0x02}, {0x82}}, NamedKeyCase{"9", {0x0A}, {0x8A}},
                      NamedKeyCase{"0", {0x0B}, {0x8B}}, NamedKeyCase{"0x36", {0x36}, {0xB6}},
                      NamedKeyCase{"0xE038", {0xE0, 0x38}, {0xE0, 0xB8}}));

// A code must lie in 0x01..0x7F, since the top bit marks a release; 0xe0 and 0xe1 alone are mere
// prefixes. "10" is refused because digits name single keys.
TEST(KeyNames, RefuseWhatNoKeySends) {
  for (const char* name :
       {"", "escape", "f1", "ü", "0x00", "0x80", "0xe0", "0xe1", "0xe180", "0x1g", "10"}) {
    EXPECT_FALSE(KeyCodeFromName(name)) << name;
  }
}

TEST(KeyNames, KeysWithoutANameAreWrittenInHex) {
  EXPECT_EQ(KeyNameOf({0x36, false}), "0x36");
  // The prefix flag turns into a leading e0 in the hex form, so 0x1D with the flag is told apart
  // from 0x1D without it.
  EXPECT_EQ(KeyNameOf({0x1D, true}), "0xe01d");
  EXPECT_EQ(KeyNameOf({0x4B, false}), "0x4b");  // the keypad 4, not the cursor key
}

// Usages name positions, not letters: usage 29 gives 0x2C whatever the layout prints on that key.
TEST(UsbKeys, MapByPositionToSetOne) {
  struct Case {
    int usage;
    KeyCode key;
  };
  const Case cases[] = {
      {4, {0x1E, false}},    // A
      {29, {0x2C, false}},   // Z (Y on a German keyboard: same position)
      {30, {0x02, false}},   // 1
      {39, {0x0B, false}},   // 0
      {40, {0x1C, false}},   // Enter
      {41, {0x01, false}},   // Esc
      {44, {0x39, false}},   // Space
      {47, {0x1A, false}},   // [ (Ü)
      {51, {0x27, false}},   // ; (Ö)
      {52, {0x28, false}},   // ' (Ä)
      {58, {0x3B, false}},   // F1
      {68, {0x57, false}},   // F11
      {69, {0x58, false}},   // F12
      {79, {0x4D, true}},    // cursor right
      {80, {0x4B, true}},    // cursor left
      {81, {0x50, true}},    // cursor down
      {82, {0x48, true}},    // cursor up
      {88, {0x1C, true}},    // keypad Enter
      {92, {0x4B, false}},   // keypad 4
      {100, {0x56, false}},  // the key between left Shift and Y on a German keyboard
      {226, {0x38, false}},  // left Alt
      {229, {0x36, false}},  // right Shift
      {230, {0x38, true}},   // right Alt (AltGr)
  };
  for (const Case& c : cases) {
    auto key = KeyCodeFromUsbUsage(c.usage);
    ASSERT_TRUE(key) << c.usage;
    EXPECT_EQ(*key, c.key) << c.usage;
  }
  // Usages 70 and 72 are Print Screen and Pause, whose byte sequences do not fit one code with an
  // optional prefix. 223 and 232 lie just outside the modifier keys 224..231, and 512 is beyond a
  // byte.
  for (int none : {0, 1, 3, 70, 72, 102, 223, 232, 512})
    EXPECT_FALSE(KeyCodeFromUsbUsage(none)) << none;
}

}  // namespace
