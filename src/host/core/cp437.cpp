/*
 * Converts text between UTF-8 and code page 437. UTF-8 is decoded one code point at a time with
 * malformed sequences refused, and a single table serves the upper half in both directions. What
 * has no byte in the code page is left out of the result and counted, not replaced by a
 * substitute.
 */
#include "host/core/cp437.h"

namespace {

// Bytes 0x80..0xFF of the code page.
constexpr char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are enough, as the highest code point in the table is 0x25A0. For example, 0x00FC
// becomes 0xC3 0xBC.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

}  // namespace

// Needs i below text.size(). On success i stands after the whole sequence; on failure it has moved
// past the lead byte only, so a caller's loop still advances and tries again at the next byte.
// After a failure codePoint may hold a partial value.
bool ReadUtf8CodePoint(std::string_view text, size_t& i, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  int continuation = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    codePoint = lead & 0x1F;
    continuation = 1;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    codePoint = lead & 0x0F;
    continuation = 2;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    codePoint = lead & 0x07;
    continuation = 3;
    minimum = 0x10000;
  } else {
    return false;
  }
  // j runs ahead so that i stays put until the whole sequence has proved valid.
  size_t j = i;
  for (int k = 0; k < continuation; ++k, ++j) {
    if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
  }
  // Refuses overlong forms, such as 0xC0 0x80 for 0, as well as surrogates and values beyond
  // Unicode's range.
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return false;
  }
  i = j;
  return true;
}

std::optional<uint8_t> Cp437FromCodePoint(char32_t codePoint) {
  // Control characters and 0x7F get no byte, although CodePointOfCp437 passes them through in the
  // other direction.
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<uint8_t>(codePoint);
  for (int i = 0; i < 128; ++i) {
    if (kUpperHalf[i] == codePoint) return static_cast<uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

char32_t CodePointOfCp437(uint8_t byte) {
  if (byte >= 0x80) return kUpperHalf[byte - 0x80];
  return byte;
}

std::string Utf8ToCp437(const std::string& utf8, int* dropped) {
  std::string cp437;
  int lost = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t codePoint = 0;
    std::optional<uint8_t> byte;
    if (ReadUtf8CodePoint(utf8, i, codePoint)) byte = Cp437FromCodePoint(codePoint);
    if (byte) {
      cp437 += static_cast<char>(*byte);
    } else {
      // A valid character without a byte counts once, but a broken sequence can count more: 0xE2
      // 0x82 at the end of the text counts twice, once for each byte.
      ++lost;
    }
  }
  if (dropped != nullptr) *dropped = lost;
  return cp437;
}

std::string Cp437ToUtf8(const std::string& cp437) {
  std::string utf8;
  for (char c : cp437) AppendUtf8(utf8, CodePointOfCp437(static_cast<uint8_t>(c)));
  return utf8;
}
