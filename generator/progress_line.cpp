#include "generator/progress_line.h"

#include "generator/screen_layout.h"

namespace generator {

std::string SignedNumberText(std::int64_t number) {
  std::string text = number < 0 ? "" : " ";
  text += std::to_string(number);
  text += ' ';
  return text;
}

void ProgressLine::Begin(std::string_view label) {
  SetColors(console_, normal_text);
  console_.Print(label);
  after_label_ = console_.Cursor();
}

void ProgressLine::Show(std::int64_t number, bool line_end) {
  SetColors(console_, progress_number);
  console_.MoveTo(after_label_.row, after_label_.column);
  console_.Print(SignedNumberText(number));
  if (line_end) console_.Print("\n");
  SetColors(console_, normal_text);
}

void ProgressLine::Complete() {
  console_.MoveTo(after_label_.row, after_label_.column);
  SetColors(console_, progress_complete);
  console_.PrintLine("COMPLETE");
  SetColors(console_, normal_text);
}

}  // namespace generator
