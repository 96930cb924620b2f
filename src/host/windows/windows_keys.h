// Keys as Windows reports them in its key messages (WM_KEYDOWN, WM_KEYUP and
// the WM_SYSKEY... pair): bits 16-23 of lParam hold the key's set-1 make code
// and bit 24 says it is an extended key, the 0xE0 prefix of a real keyboard.
// So the keys go to the PC as the keyboard would send them, by position.
#pragma once

#include <cstdint>
#include <optional>

#include "host/core/key_codes.h"

// Windows' virtual-key codes of the keys the window host looks at itself.
constexpr uint32_t kVirtualKeyPause = 0x13;
constexpr uint32_t kVirtualKeyF4 = 0x73;
constexpr uint32_t kVirtualKeyF11 = 0x7A;
constexpr uint32_t kVirtualKeyNumLock = 0x90;

// The PC's key for a key message, or nothing for a message without a scan
// code (some synthesized ones) and for Pause, whose E1 sequence the PC's
// keyboard does not model. Windows marks Num Lock as extended, where the
// keyboard sends it without the prefix.
std::optional<KeyCode> KeyCodeFromKeyMessage(uint32_t virtualKey, uint32_t lParam);
