/*
 * Translates between script text and input events, in both directions. ParseInputScript takes the
 * text line by line, splits each line into words and passes them to ParseEvent, which picks the
 * key, text or pad parser by the second word. Those parsers fill in one event and return a
 * message, empty on success; the first message ends the reading. The events are then put in frame
 * order. FormatInputEvent goes the other way and writes a tap's two events as separate lines.
 */
#include "host/core/input_script.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "host/core/cp437.h"
#include "host/core/printable_text.h"
#include "host/core/script_lines.h"

namespace {

// Blanks between words: spaces and tabs, and the form feeds and vertical
// tabs that editors and converted files leave at a line's start.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The words of a line up to a word that begins with '#'.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, not copies, so they last only as long as the characters
  // behind it.
  std::vector<std::string_view> words;
  size_t at = 0;
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    // '#' ends the line only where a word would begin: "5 key down left # turn" gives four words,
    // while a '#' inside a word stays part of it.
    if (at == line.size() || line[at] == '#') return words;
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    words.push_back(line.substr(start, at - start));
  }
}

// A word quoted in a message, as the terminal can show it.
std::string Quoted(std::string_view word) { return "'" + Printable(word) + "'"; }

bool ParseAxisValue(std::string_view word, double& value) {
  const std::string number(word);
  char* end = nullptr;
  value = std::strtod(number.c_str(), &end);
  // Refuses a word with no number or with characters left over; NaN fails both range comparisons.
  return end != number.c_str() && *end == '\0' && value >= -1.0 && value <= 1.0;
}

// The text event keeps everything after its word "text" and one blank,
// blanks included.
std::string ParseText(std::string_view line, std::string_view textWord, InputEvent& event) {
  // textWord must be a view into line, as the pointer difference gives its offset. In "5 text  hi"
  // that is 2, so start is 6 and the text is " hi" with its second blank kept; a '#' is kept too,
  // since this reads the line and not the words.
  const size_t start = static_cast<size_t>(textWord.data() - line.data()) + textWord.size();
  if (start >= line.size() || !IsBlank(line[start]) || start + 1 >= line.size()) {
    return "text needs a string after one blank";
  }
  int dropped = 0;
  event.text = Utf8ToCp437(std::string(line.substr(start + 1)), &dropped);
  if (dropped != 0) return "text holds characters that code page 437 does not have";
  return "";
}

std::string ParseKey(const std::vector<std::string_view>& words, InputEvent& event, bool& tap) {
  if (words.size() != 4) return "expected: FRAME key down|up|tap NAME";
  const std::string_view action = words[2];
  if (action == "down") {
    event.kind = InputKind::kKeyDown;
  } else if (action == "up") {
    event.kind = InputKind::kKeyUp;
  } else if (action == "tap") {
    event.kind = InputKind::kKeyDown;
    tap = true;
  } else {
    return "unknown key action " + Quoted(action) + " (down, up or tap)";
  }
  auto key = KeyCodeFromName(std::string(words[3]));
  if (!key) return "unknown key name " + Quoted(words[3]);
  event.key = *key;
  return "";
}

std::string ParsePad(const std::vector<std::string_view>& words, InputEvent& event) {
  const std::string_view what = words.size() > 2 ? words[2] : "";
  if ((what == "connect" || what == "disconnect") && words.size() == 3) {
    event.kind = InputKind::kPadConnect;
    event.on = what == "connect";
    return "";
  }
  if ((what == "x" || what == "y") && words.size() == 4) {
    event.kind = InputKind::kPadAxis;
    event.axis = what == "x" ? 0 : 1;
    if (!ParseAxisValue(words[3], event.value)) return "pad axis value must lie in -1..1";
    return "";
  }
  if (what == "button" && words.size() == 5) {
    event.kind = InputKind::kPadButton;
    const std::string_view number = words[3];
    if (number.size() != 1 || number[0] < '1' || number[0] > '4') return "pad button must be 1..4";
    // Scripts count buttons from 1, events from 0: '3' is stored as 2, which is B1.
    event.button = number[0] - '1';
    if (words[4] != "down" && words[4] != "up") return "pad button needs down or up";
    event.on = words[4] == "down";
    return "";
  }
  return "expected: FRAME pad x|y VALUE, pad button N down|up, pad connect|disconnect";
}

// Parses the words of one line that holds an event; "" when it is good.
std::string ParseEvent(std::string_view line, const std::vector<std::string_view>& words,
                       std::vector<InputEvent>& events) {
  InputEvent event;
  if (!ParseFrameNumber(words[0], event.frame)) return Quoted(words[0]) + " is not a frame number";
  if (words.size() < 2) return "missing event after the frame number";
  bool tap = false;
  std::string problem;
  if (words[1] == "key") {
    problem = ParseKey(words, event, tap);
  } else if (words[1] == "text") {
    event.kind = InputKind::kText;
    problem = ParseText(line, words[1], event);
  } else if (words[1] == "pad") {
    problem = ParsePad(words, event);
  } else {
    problem = "unknown event " + Quoted(words[1]) + " (key, text or pad)";
  }
  if (!problem.empty()) return problem;
  // Added only once the whole line has proved good, so a half-filled event never reaches the list.
  events.push_back(event);
  if (tap) {
    event.kind = InputKind::kKeyUp;
    // The up may now stand before events of a later line: a tap at 10 followed by a line for 10
    // yields 10, 11, 10, which ParseInputScript sorts.
    event.frame += 1;
    events.push_back(event);
  }
  return "";
}

std::string ShortestNumber(double value) {
  char text[32];
  // Tries one more digit until the text reads back as the same double: 0.5 is done at one digit,
  // 0.25 needs two. Seventeen digits are enough for any double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

bool ParseFrameNumber(std::string_view word, uint64_t& number) {
  // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits; number is left untouched
  // on failure.
  if (word.empty() || word.size() > kFrameDigits) return false;
  uint64_t value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  number = value;
  return true;
}

InputScript ParseInputScript(std::string_view text, const std::string& fileName) {
  InputScript script;
  ScriptLines lines(text);
  for (std::string_view line; lines.Next(line);) {
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    std::string problem = ParseEvent(line, words, script.events);
    if (!problem.empty()) {
      script.error = Printable(fileName) + ":" + std::to_string(lines.Number()) + ": " + problem;
      // A script with an error delivers nothing, not even the lines before it.
      script.events.clear();
      return script;
    }
  }
  // Scripts are written in frame order as a rule; sorting one that is needs a
  // second copy of every event all the same.
  const auto byFrame = [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; };
  if (!std::is_sorted(script.events.begin(), script.events.end(), byFrame)) {
    // Stable, because events of one frame must keep their file order.
    std::stable_sort(script.events.begin(), script.events.end(), byFrame);
  }
  return script;
}

std::string FormatInputEvent(const InputEvent& event) {
  std::string line = std::to_string(event.frame) + " ";
  switch (event.kind) {
    case InputKind::kKeyDown:
      return line + "key down " + KeyNameOf(event.key);
    case InputKind::kKeyUp:
      return line + "key up " + KeyNameOf(event.key);
    case InputKind::kText:
      return line + "text " + Cp437ToUtf8(event.text);
    case InputKind::kPadAxis:
      return line + "pad " + (event.axis == 0 ? "x " : "y ") + ShortestNumber(event.value);
    case InputKind::kPadButton:
      return line + "pad button " + std::to_string(event.button + 1) + (event.on ? " down" : " up");
    case InputKind::kPadConnect:
      return line + (event.on ? "pad connect" : "pad disconnect");
  }
  return line;
}
