/*
 * Builds the lParam of Windows key messages and checks what KeyCodeFromKeyMessage makes of it
 * together with the virtual key. One test compares press with release and the bytes from
 * MakeBytes; the other holds messages that must give no key.
 */
#include "host/windows/windows_keys.h"

#include <gtest/gtest.h>

namespace {

// lParam of a key message: the scan code in bits 16-23, extended in bit 24,
// repeat count 1 and the transition bits as Windows sets them.
uint32_t KeyMessage(uint8_t scan, bool extended, bool up) {
  // A release sets bits 30 and 31: scan 0x4B, extended, gives 0x014B0001 pressed and 0xC14B0001
  // released.
  return 1u | static_cast<uint32_t>(scan) << 16 | (extended ? 1u << 24 : 0u) | (up ? 3u << 30 : 0u);
}

TEST(WindowsKeysTest, KeysGoToThePcAsTheKeyboardSendsThem) {
  struct Case {
    const char* key;
    uint32_t virtualKey;
    uint8_t scan;
    bool extended;
    // The bytes follow the scan code, not the letter: 0x5A at scan 0x15 gives 0x15. Extended puts
    // 0xE0 in front, except for Num Lock.
    std::vector<uint8_t> make;
  };
  const Case cases[] = {
      {"Esc", 0x1B, 0x01, false, {0x01}},
      {"Enter", 0x0D, 0x1C, false, {0x1C}},
      {"keypad Enter", 0x0D, 0x1C, true, {0xE0, 0x1C}},
      {"cursor left", 0x25, 0x4B, true, {0xE0, 0x4B}},
      {"keypad 4", 0x64, 0x4B, false, {0x4B}},
      {"cursor right", 0x27, 0x4D, true, {0xE0, 0x4D}},
      {"left Alt", 0x12, 0x38, false, {0x38}},
      {"right Alt", 0x12, 0x38, true, {0xE0, 0x38}},
      {"right Shift", 0x10, 0x36, false, {0x36}},
      {"P on a German keyboard", 0x50, 0x19, false, {0x19}},
      {"Z where a German keyboard has it (US Y)", 0x5A, 0x15, false, {0x15}},
      {"Num Lock, which Windows marks extended", 0x90, 0x45, true, {0x45}},
  };
  for (const Case& c : cases) {
    const auto down = KeyCodeFromKeyMessage(c.virtualKey, KeyMessage(c.scan, c.extended, false));
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(down.has_value()) << c.key;
    EXPECT_EQ(MakeBytes(*down), c.make) << c.key;
    const auto up = KeyCodeFromKeyMessage(c.virtualKey, KeyMessage(c.scan, c.extended, true));
    ASSERT_TRUE(up.has_value()) << c.key;
    EXPECT_EQ(*up, *down) << c.key << ": the release names the same key";
  }
}

TEST(WindowsKeysTest, MessagesWithoutAKeyOfThePcGiveNothing) {
  EXPECT_FALSE(KeyCodeFromKeyMessage(0x41, KeyMessage(0x00, false, false))) << "no scan code";
  // Num Lock above has scan 0x45 too, so the virtual key must tell them apart.
  EXPECT_FALSE(KeyCodeFromKeyMessage(kVirtualKeyPause, KeyMessage(0x45, false, false))) << "Pause";
  EXPECT_FALSE(KeyCodeFromKeyMessage(0x41, KeyMessage(0x80, false, false))) << "a break code";
  EXPECT_FALSE(KeyCodeFromKeyMessage(0x41, KeyMessage(0xFF, true, false)));
}

}  // namespace
