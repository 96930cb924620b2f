/*
 * Turns script text into input events sorted by frame, and single events back into script lines.
 * Each line is cut into words, and the word after the frame number picks the parser for the rest.
 * The parsers return an empty string on success or else the message to show, to which
 * ParseInputScript adds file name and line number. The first bad line ends the parse and drops the
 * events read so far.
 */
#include "host/input_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "host/cp437.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A word that begins with # ends the line as a comment; a # inside a word stays part of it.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    if (word[0] == '#') break;
    words.push_back(word);
  }
  return words;
}

// Digits only, so signs are refused. Eighteen digits always fit in 64 bits, so stoull cannot
// throw.
bool ParseFrame(const std::string& word, uint64_t& frame) {
  if (word.empty() || word.size() > 18) return false;
  for (char c : word) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  frame = std::stoull(word);
  return true;
}

// The whole word must be a number, so "0.5x" is refused; NaN fails the range comparisons.
bool ParseAxisValue(const std::string& word, double& value) {
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end != word.c_str() && *end == '\0' && value >= -1.0 && value <= 1.0;
}

// The text event keeps everything after "text" and one blank, blanks included.
std::string ParseText(const std::string& line, InputEvent& event) {
  // Works on the raw line because Words would merge blanks and cut at #. The frame word is known
  // to be digits, so the first "text" is the event word: "5 text a #b" gives at 2, start 6 and the
  // text "a #b".
  size_t at = line.find("text");
  size_t start = at + 4;
  if (start >= line.size() || !IsBlank(line[start]) || start + 1 >= line.size()) {
    return "text needs a string after one blank";
  }
  int dropped = 0;
  event.text = Utf8ToCp437(line.substr(start + 1), &dropped);
  if (dropped != 0) return "text holds characters that code page 437 does not have";
  return "";
}

// A tap comes back as a key down with tap set, and ParseLine adds the release. For the other
// actions tap is left as the caller set it.
std::string ParseKey(const std::vector<std::string>& words, InputEvent& event, bool& tap) {
  if (words.size() != 4) return "expected: FRAME key down|up|tap NAME";
  const std::string& action = words[2];
  if (action == "down") {
    event.kind = InputKind::kKeyDown;
  } else if (action == "up") {
    event.kind = InputKind::kKeyUp;
  } else if (action == "tap") {
    event.kind = InputKind::kKeyDown;
    tap = true;
  } else {
    return "unknown key action '" + action + "' (down, up or tap)";
  }
  auto key = KeyCodeFromName(words[3]);
  if (!key) return "unknown key name '" + words[3] + "'";
  event.key = *key;
  return "";
}

// Word counts must match exactly, so a stray extra word is an error. Buttons are written 1 to 4
// but held as 0 to 3; FormatInputEvent adds the one back.
std::string ParsePad(const std::vector<std::string>& words, InputEvent& event) {
  const std::string what = words.size() > 2 ? words[2] : "";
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
    const std::string& number = words[3];
    if (number.size() != 1 || number[0] < '1' || number[0] > '4') return "pad button must be 1..4";
    event.button = number[0] - '1';
    if (words[4] != "down" && words[4] != "up") return "pad button needs down or up";
    event.on = words[4] == "down";
    return "";
  }
  return "expected: FRAME pad x|y VALUE, pad button N down|up, pad connect|disconnect";
}

// Parses one line that is not blank and not a comment; "" when it is good.
std::string ParseLine(const std::string& line, std::vector<InputEvent>& events) {
  const std::vector<std::string> words = Words(line);
  InputEvent event;
  if (!ParseFrame(words[0], event.frame)) return "'" + words[0] + "' is not a frame number";
  if (words.size() < 2) return "missing event after the frame number";
  bool tap = false;
  std::string problem;
  if (words[1] == "key") {
    problem = ParseKey(words, event, tap);
  } else if (words[1] == "text") {
    event.kind = InputKind::kText;
    problem = ParseText(line, event);
  } else if (words[1] == "pad") {
    problem = ParsePad(words, event);
  } else {
    problem = "unknown event '" + words[1] + "' (key, text or pad)";
  }
  if (!problem.empty()) return problem;
  events.push_back(event);
  // "212 key tap left" becomes a press at frame 212 and a release at 213. The release may now
  // stand ahead of events with lower frames, which the sort in ParseInputScript puts right.
  if (tap) {
    event.kind = InputKind::kKeyUp;
    event.frame += 1;
    events.push_back(event);
  }
  return "";
}

// Takes the fewest significant digits that read back as the same double, so a replayed axis value
// is exact: 0.5 stops at one digit. Seventeen digits are enough for any finite double.
std::string ShortestNumber(double value) {
  char text[32];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

InputScript ParseInputScript(const std::string& text, const std::string& fileName) {
  InputScript script;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines are counted too, so the number in a message matches the file.
    ++lineNumber;
    // getline cuts only at the line feed; a carriage return left from a Windows line ending would
    // end up in a text event.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string problem = ParseLine(line.substr(first), script.events);
    if (!problem.empty()) {
      script.error = fileName + ":" + std::to_string(lineNumber) + ": " + problem;
      script.events.clear();
      return script;
    }
  }
  // Lines may come in any frame order. The sort must be stable so that events of one frame keep
  // the order of the script, such as a press before its release.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return script;
}

// Writes a line in the syntax ParseLine reads. A tap was split in parsing, so it comes out as
// separate down and up lines.
std::string FormatInputEvent(const InputEvent& event) {
  std::string line = std::to_string(event.frame) + " ";
  switch (event.kind) {
    case InputKind::kKeyDown: return line + "key down " + KeyNameOf(event.key);
    case InputKind::kKeyUp: return line + "key up " + KeyNameOf(event.key);
    case InputKind::kText: return line + "text " + Cp437ToUtf8(event.text);
    case InputKind::kPadAxis:
      return line + "pad " + (event.axis == 0 ? "x " : "y ") + ShortestNumber(event.value);
    case InputKind::kPadButton:
      return line + "pad button " + std::to_string(event.button + 1) + (event.on ? " down" : " up");
    case InputKind::kPadConnect: return line + (event.on ? "pad connect" : "pad disconnect");
  }
  return line;
}
