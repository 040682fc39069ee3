// Display codes: the board's codes inside a display file, read as events.
//
// A display file is code page 437 text with the board's codes in it:
//   "@X" and two upper-case hexadecimal digits: the colours, background
//     digit first ("@X1F" is bright white on blue);
//   "@CLS@": clear the screen (a line end right after it belongs to it);
//   "@MORE@": the board's pause.
// Line ends are CR LF or a bare LF; a Ctrl-Z ends the file, as it does for
// every text file of the old system. Everything else is text, an unknown or
// broken code included ("@XZZ", "@X1", "@FOO@"): it is shown as it stands,
// never dropped.
#pragma once

#include <string_view>
#include <vector>

namespace viewer {

enum class DisplayEventKind {
  kText,            // `text`: bytes to show, never empty, no CR or LF
  kLineEnd,         // CR LF or LF
  kCarriageReturn,  // a CR without LF: back to column 1 of the same row
  kColor,           // `foreground`, `background` as console colour numbers
  kClearScreen,
  kMore,
};

struct DisplayEvent {
  DisplayEventKind kind = DisplayEventKind::kText;
  std::string_view text;
  int foreground = 0;
  int background = 0;

  static DisplayEvent Text(std::string_view bytes) { return {DisplayEventKind::kText, bytes}; }
  static DisplayEvent LineEnd() { return {DisplayEventKind::kLineEnd, {}}; }
  static DisplayEvent CarriageReturn() { return {DisplayEventKind::kCarriageReturn, {}}; }
  static DisplayEvent Color(int fg, int bg) { return {DisplayEventKind::kColor, {}, fg, bg}; }
  static DisplayEvent ClearScreen() { return {DisplayEventKind::kClearScreen, {}}; }
  static DisplayEvent More() { return {DisplayEventKind::kMore, {}}; }

  bool operator==(const DisplayEvent&) const = default;
};

// A colour code's digits as console colours. The high bit of the
// background digit is the text attribute's blink bit, as on the board's
// screen: "@X8C" is blinking light red on black, given to the console as
// foreground 12 + 16 (its blinking form) on background 0.
DisplayEvent ColorOfCode(int background_digit, int foreground_digit);

// The events of a display file, in order. Text events point into `bytes`,
// which must outlive them.
std::vector<DisplayEvent> TokenizeDisplay(std::string_view bytes);

}  // namespace viewer
