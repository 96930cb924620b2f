/*
 * Takes the make code and the extended flag from a key message's lParam.
 */
#include "host/windows/windows_keys.h"

namespace {

constexpr int kScanCodeShift = 16;
constexpr uint32_t kScanCodeMask = 0xFF;
constexpr uint32_t kExtendedBit = 1u << 24;
constexpr uint8_t kLargestMakeCode = 0x7F;

}  // namespace

std::optional<KeyCode> KeyCodeFromKeyMessage(uint32_t virtualKey, uint32_t lParam) {
  // An lParam of 0x01480001 gives make code 0x48 with bit 24 set, the separate up arrow.
  const auto make = static_cast<uint8_t>((lParam >> kScanCodeShift) & kScanCodeMask);
  if (virtualKey == kVirtualKeyPause || make == 0 || make > kLargestMakeCode) return std::nullopt;
  if (virtualKey == kVirtualKeyNumLock) return KeyCode{make, false};
  return KeyCode{make, (lParam & kExtendedBit) != 0};
}
