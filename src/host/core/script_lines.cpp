/*
 * Cuts text into lines one call at a time, without copying.
 */
#include "host/core/script_lines.h"

bool ScriptLines::Next(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  ++number_;
  const size_t end = text_.find_first_of("\r\n", at_);
  if (end == std::string_view::npos) {
    line = text_.substr(at_);
    at_ = text_.size();
    return true;
  }
  line = text_.substr(at_, end - at_);
  size_t next = end;
  while (next < text_.size() && text_[next] == '\r') ++next;
  // CRs not followed by LF end one line each: "a\r\rb" gives an empty line between.
  at_ = next < text_.size() && text_[next] == '\n' ? next + 1 : end + 1;
  return true;
}
