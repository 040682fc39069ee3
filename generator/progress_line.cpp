/*
 * Draws one stage's progress line. Begin must run first, since Show and Complete move back to the
 * cursor position it records, and each ends by restoring normal colours.
 */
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
  SetColors(console_, kNormalText);
  console_.Print(label);
  after_label_ = console_.Cursor();
}

// Rewriting at the same place lets a number shrink: 10 then 9 writes " 10 " then " 9 ", whose
// trailing blank covers the old 0.
void ProgressLine::Show(std::int64_t number, bool line_end) {
  SetColors(console_, kProgressNumber);
  console_.MoveTo(after_label_.row, after_label_.column);
  console_.Print(SignedNumberText(number));
  if (line_end) console_.Print("\n");
  SetColors(console_, kNormalText);
}

void ProgressLine::Complete() {
  console_.MoveTo(after_label_.row, after_label_.column);
  SetColors(console_, kProgressComplete);
  console_.PrintLine("COMPLETE");
  SetColors(console_, kNormalText);
}

}  // namespace generator
