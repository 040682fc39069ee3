// ProgressLine: the on-screen report of one stage of the run.
//
// A label in light grey, then a running number in light magenta at the
// place right after the label, and finally "COMPLETE" in yellow written
// over that number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace generator {

// A number as the screen shows it: a blank in place of the sign for 0 and
// above, the digits, one trailing blank (42 -> " 42 ", -7 -> "-7 ").
std::string SignedNumberText(std::int64_t number);

class ProgressLine {
 public:
  explicit ProgressLine(platform::Console& console) : console_(console) {}

  // Prints the label without a line end and remembers where it ends.
  void Begin(std::string_view label);
  // Prints the number at the remembered place.
  void Show(std::int64_t number, bool line_end = false);
  // Writes "COMPLETE" over the number and ends the line.
  void Complete();

 private:
  platform::Console& console_;
  platform::CursorPosition after_label_;
};

}  // namespace generator
