// Input scripts: the keys, typed text and joystick moves a run receives, one
// event a line, each at the frame that delivers it.
//
//   FRAME key down NAME        FRAME key up NAME       FRAME key tap NAME
//   FRAME text STRING          (the rest of the line after one blank)
//   FRAME pad x VALUE          FRAME pad y VALUE       (-1 .. 1)
//   FRAME pad button N down    FRAME pad button N up   (N 1..4: A1 A2 B1 B2)
//   FRAME pad connect          FRAME pad disconnect
//   # a comment (a line whose first non-blank character is #)
//
// A tap is a down at FRAME and an up one frame later. Words are separated by
// blanks (space, tab, form feed, vertical tab); any line ending will do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/key_codes.h"

enum class InputKind : uint8_t { kKeyDown, kKeyUp, kText, kPadAxis, kPadButton, kPadConnect };

struct InputEvent {
  uint64_t frame = 0;
  InputKind kind = InputKind::kKeyDown;
  KeyCode key;       // kKeyDown, kKeyUp
  std::string text;  // kText: code page 437 bytes
  int axis = 0;      // kPadAxis: 0 x, 1 y of joystick A
  double value = 0;  // kPadAxis: -1 .. 1
  int button = 0;    // kPadButton: 0..3 = A1, A2, B1, B2
  bool on = false;   // kPadButton pressed, kPadConnect connected
};

struct InputScript {
  std::vector<InputEvent> events;  // in frame order; same frame in file order
  std::string error;               // "FILE:LINE: what is wrong", empty when read
};

// Scripts and recordings are read from regular files of at most this size.
constexpr uint64_t kInputFileLimit = 16 * 1024 * 1024;

// fileName only names the source in error messages. Memory grows with the
// events, the text is not copied.
InputScript ParseInputScript(std::string_view text, const std::string& fileName);

// A frame number (or a tick): 1 to 18 decimal digits, nothing else.
constexpr size_t kFrameDigits = 18;
bool ParseFrameNumber(std::string_view word, uint64_t& number);

// One script line for the event (no line feed); parsing it gives the event back.
std::string FormatInputEvent(const InputEvent& event);
