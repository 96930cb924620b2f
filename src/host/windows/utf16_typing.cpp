/*
 * Joins the UTF-16 units of typed text into code points and turns these into code page 437 bytes.
 */
#include "host/windows/utf16_typing.h"

#include "host/core/cp437.h"

namespace {

constexpr uint16_t kHighFirst = 0xD800;
constexpr uint16_t kLowFirst = 0xDC00;
constexpr uint16_t kLowLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;
constexpr int kSurrogateBits = 10;

bool IsHigh(uint16_t unit) { return unit >= kHighFirst && unit < kLowFirst; }
bool IsLow(uint16_t unit) { return unit >= kLowFirst && unit <= kLowLast; }

}  // namespace

std::string Utf16Typing::Take(uint16_t unit) {
  const uint16_t high = highSurrogate_;
  // Cleared before the unit is looked at, so a high half followed by anything but a low one is
  // dropped.
  highSurrogate_ = 0;
  if (IsHigh(unit)) {
    highSurrogate_ = unit;
    return "";
  }
  char32_t codePoint = unit;
  if (IsLow(unit)) {
    if (high == 0) return "";
    // 0xD83D then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    codePoint = kSupplementaryFirst + (static_cast<char32_t>(high - kHighFirst) << kSurrogateBits) +
                (unit - kLowFirst);
  }
  const auto byte = Cp437FromCodePoint(codePoint);
  return byte ? std::string(1, static_cast<char>(*byte)) : "";
}
