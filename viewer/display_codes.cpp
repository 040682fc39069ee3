#include "viewer/display_codes.h"

#include <optional>

#include "platform/text_file.h"

namespace viewer {

namespace {

constexpr std::string_view kColorPrefix = "@X";
constexpr std::string_view kClearCode = "@CLS@";
constexpr std::string_view kMoreCode = "@MORE@";
// "@X" and its two digits.
constexpr std::size_t kColorCodeLength = 4;
// The attribute's blink bit within the background digit.
constexpr int kBlinkBit = 8;
// What the console adds to a colour number for its blinking form.
constexpr int kBlinkingForm = 16;
constexpr int kBackgroundMask = 7;

// The value of an upper-case hexadecimal digit, or -1. The generator
// writes its codes in upper case, and so must a sysop who edits them.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct Code {
  DisplayEvent event;
  std::size_t length = 0;
};

// The code at the start of `rest` (which begins with "@"), if any.
std::optional<Code> ReadCode(std::string_view rest) {
  if (rest.starts_with(kClearCode)) return Code{DisplayEvent::ClearScreen(), kClearCode.size()};
  if (rest.starts_with(kMoreCode)) return Code{DisplayEvent::More(), kMoreCode.size()};
  if (rest.starts_with(kColorPrefix) && rest.size() >= kColorCodeLength) {
    const int background = HexDigit(rest[2]);
    const int foreground = HexDigit(rest[3]);
    if (background >= 0 && foreground >= 0) {
      return Code{ColorOfCode(background, foreground), kColorCodeLength};
    }
  }
  return std::nullopt;
}

// The length of the line end at the start of `rest`, 0 when there is none.
std::size_t LineEndLength(std::string_view rest) {
  if (rest.starts_with("\r\n")) return 2;
  if (rest.starts_with("\n")) return 1;
  return 0;
}

}  // namespace

DisplayEvent ColorOfCode(int background_digit, int foreground_digit) {
  const bool blinking = (background_digit & kBlinkBit) != 0;
  return DisplayEvent::Color(foreground_digit + (blinking ? kBlinkingForm : 0),
                             background_digit & kBackgroundMask);
}

std::vector<DisplayEvent> TokenizeDisplay(std::string_view bytes) {
  std::vector<DisplayEvent> events;
  std::size_t text_start = 0;
  std::size_t i = 0;
  const auto end_text = [&] {
    if (i > text_start) events.push_back(DisplayEvent::Text(bytes.substr(text_start, i - text_start)));
  };
  while (i < bytes.size() && bytes[i] != platform::kEofMarkByte) {
    const std::string_view rest = bytes.substr(i);
    if (const std::size_t line_end = LineEndLength(rest); line_end > 0) {
      end_text();
      events.push_back(DisplayEvent::LineEnd());
      i += line_end;
      text_start = i;
    } else if (rest.front() == '\r') {
      end_text();
      events.push_back(DisplayEvent::CarriageReturn());
      text_start = ++i;
    } else if (std::optional<Code> code = rest.front() == '@' ? ReadCode(rest) : std::nullopt) {
      end_text();
      events.push_back(code->event);
      i += code->length;
      // The clear homes the cursor; the line end that closes "@CLS@" on
      // its own line would otherwise leave the top row empty.
      if (code->event.kind == DisplayEventKind::kClearScreen) i += LineEndLength(bytes.substr(i));
      text_start = i;
    } else {
      ++i;
    }
  }
  end_text();
  return events;
}

}  // namespace viewer
