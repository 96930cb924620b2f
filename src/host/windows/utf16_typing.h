// Typed text as Windows delivers it: WM_CHAR brings one UTF-16 unit a
// message, and a character beyond the Basic Multilingual Plane comes as two,
// a high and then a low surrogate.
#pragma once

#include <cstdint>
#include <string>

class Utf16Typing {
 public:
  // The code page 437 bytes the unit completes: one byte, or none for half a
  // pair, a lone surrogate, a control character or one the code page lacks.
  std::string Take(uint16_t unit);

 private:
  uint16_t highSurrogate_ = 0;  // 0: none waiting
};
