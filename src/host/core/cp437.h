// The PC's character set, code page 437, against the Unicode text of a
// desktop: typed text, input scripts and recordings are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The code page 437 byte of a printable character, or nothing when the code
// page has no such character (control characters included).
std::optional<uint8_t> Cp437FromCodePoint(char32_t codePoint);
char32_t CodePointOfCp437(uint8_t byte);

// Reads one UTF-8 sequence at text[i] and moves i past it; false for a
// broken one (i then stands after its first byte).
bool ReadUtf8CodePoint(std::string_view text, size_t& i, char32_t& codePoint);

// Converts UTF-8 text; characters the code page lacks and broken UTF-8
// sequences are dropped (dropped counts them when given).
std::string Utf8ToCp437(const std::string& utf8, int* dropped = nullptr);
std::string Cp437ToUtf8(const std::string& cp437);
