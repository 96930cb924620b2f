// The lines of an input script or a recording, whatever the line endings of
// the system that wrote or converted it: LF, CR LF, CRs before an LF (a file
// converted to DOS endings twice) or a CR alone (old Macintosh files).
#pragma once

#include <cstddef>
#include <string_view>

class ScriptLines {
 public:
  // The text must outlive the lines handed out.
  explicit ScriptLines(std::string_view text) : text_(text) {}
  // The next line without its ending; false once the text is spent.
  bool Next(std::string_view& line);
  // The number of the line Next gave last, from 1.
  int Number() const { return number_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
};
