/*
 * Copies text code point by code point, passing on what a terminal shows and spelling the rest out
 * byte by byte, so no input byte is dropped.
 */
#include "host/core/printable_text.h"

#include <cstdio>

#include "host/core/cp437.h"

namespace {

// Characters a terminal acts on, or that reorder what follows them.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (char byte : bytes) {
    char escape[5];
    // Without the unsigned cast a negative char would widen to ffffff9b instead of 9b.
    std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(byte));
    out += escape;
  }
}

}  // namespace

std::string Printable(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t start = i;
    char32_t codePoint = 0;
    const bool whole = ReadUtf8CodePoint(bytes, i, codePoint);
    // The bytes the reader moved past; a broken sequence is escaped just like a control character.
    const std::string_view sequence = bytes.substr(start, i - start);
    if (whole && !IsControl(codePoint)) {
      out += sequence;
    } else {
      AppendEscaped(out, sequence);
    }
  }
  return out;
}
