/*
 * Turns message numbers into text and writes it. message_entry finds a table row, format_message
 * expands its printf-like text, and Messages writes the result with each "\n" replaced by the
 * stream's line end. A fatal issue adds "ABORT - " in front, calls the work-directory removal
 * callback if one was given, and then throws ProgramExit carrying the row's severity. Help lines
 * are written by number, and their severity tells the caller where page breaks and the end are.
 */
#include "sort/messages.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/file_system.h"

namespace sort {
namespace {

constexpr std::string_view kAbortPrefix = "ABORT - ";

// One "%..." conversion of a message text.
struct Conversion {
  bool left_align = false;
  bool zero_pad = false;
  std::size_t width = 0;
  char type = '\0';
  std::size_t end = 0;  // index after the conversion letter
};

// Reads the conversion that starts after the "%" at `start`; type stays 0
// when the text there is not a conversion this table uses.
Conversion read_conversion(std::string_view format, std::size_t start) {
  Conversion conversion;
  std::size_t at = start;
  // Flags may repeat and come in any order. With "-0" both are set, and left alignment wins in
  // padded.
  for (; at < format.size() && (format[at] == '-' || format[at] == '0'); ++at) {
    if (format[at] == '-') conversion.left_align = true;
    if (format[at] == '0') conversion.zero_pad = true;
  }
  // "%10ld" gives width 10, and "%02d" gives zero_pad with width 2.
  for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at) {
    conversion.width = conversion.width * 10 + static_cast<std::size_t>(format[at] - '0');
  }
  // "l" changes nothing here: every number is shown whole.
  if (at < format.size() && format[at] == 'l') ++at;
  // If the text ends after the flags or width, type stays 0 and the caller copies the "%" as text.
  if (at < format.size()) {
    const char letter = format[at];
    if (letter == 's' || letter == 'c' || letter == 'd' || letter == 'u' || letter == '%') {
      conversion.type = letter;
      conversion.end = at + 1;
    }
  }
  return conversion;
}

std::int64_t number_of(const MessageArg* arg) {
  // A missing argument, or text where a number is expected, reads as 0 rather than failing.
  if (arg == nullptr) return 0;
  if (const std::int64_t* number = std::get_if<std::int64_t>(arg)) return *number;
  return 0;
}

std::string_view text_of(const MessageArg* arg) {
  if (arg == nullptr) return {};
  if (const std::string_view* text = std::get_if<std::string_view>(arg)) return *text;
  return {};
}

std::string padded(const Conversion& conversion, std::string text, bool is_number) {
  // Text longer than the width is never cut.
  if (text.size() >= conversion.width) return text;
  const std::size_t fill = conversion.width - text.size();
  if (conversion.left_align) return text + std::string(fill, ' ');
  // Zeros go after a minus sign: "-5" at width 8 gives fill 6 inserted at index 1, so "-0000005".
  // "%02d" with 7 gives "07".
  if (conversion.zero_pad && is_number) {
    const std::size_t sign = (!text.empty() && text[0] == '-') ? 1 : 0;
    return text.insert(sign, fill, '0');
  }
  return std::string(fill, ' ') + text;
}

std::string with_line_ends(std::string_view text, std::string_view line_end) {
  std::string out;
  // This is only a capacity hint for the longer line ends, and it changes no output.
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') {
      out += line_end;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

const MessageEntry& message_entry(int number) {
  // An out-of-range number gets the internal-error row, which is fatal with severity 255.
  if (number < 0 || number >= kMessageCount) {
    // A number outside the table is a fault of the program itself.
    return entry_of(MessageId::kInternalError);
  }
  return kMessages[static_cast<std::size_t>(number)];
}

std::string format_message(std::string_view format, std::span<const MessageArg> args) {
  std::string out;
  std::size_t next_arg = 0;
  auto take_arg = [&]() -> const MessageArg* {
    // Arguments are used in order. Once they run out, each conversion gets null and shows as 0 or
    // empty text.
    return next_arg < args.size() ? &args[next_arg++] : nullptr;
  };
  std::size_t at = 0;
  while (at < format.size()) {
    if (format[at] != '%') {
      out += format[at++];
      continue;
    }
    const Conversion conversion = read_conversion(format, at + 1);
    switch (conversion.type) {
      // "%%" takes no argument.
      case '%':
        out += '%';
        break;
      case 's':
        out += padded(conversion, std::string(text_of(take_arg())), false);
        break;
      case 'c':
        out += padded(conversion,
                      std::string(1, static_cast<char>(static_cast<unsigned char>(number_of(take_arg())))),
                      false);
        break;
      case 'd':
      case 'u':
        out += padded(conversion, std::to_string(number_of(take_arg())), true);
        break;
      default:
        // Not a conversion: the "%" is ordinary text.
        out += format[at++];
        continue;
    }
    // This skips the whole conversion, flags and width included.
    at = conversion.end;
  }
  return out;
}

Messages::Messages(platform::ByteFile* message_stream,
                   std::function<void()> remove_work_directory)
    : remove_work_directory_(std::move(remove_work_directory)) {
  stream_.stream = message_stream;
}

void Messages::write(const MessageEntry& entry, std::string_view prefix,
                     std::initializer_list<MessageArg> args) {
  // With no stream nothing is written, yet the severity is still returned and a fatal issue still
  // removes the directory and throws.
  if (stream_.stream == nullptr) return;
  std::string text(prefix);
  text += format_message(entry.text, std::span<const MessageArg>(args.begin(), args.size()));
  // A lost report line must not change the sort or its exit code.
  (void)stream_.stream->Write(with_line_ends(text, line_end_));
}

int Messages::issue_message(NoteId id, std::initializer_list<MessageArg> args) {
  const MessageEntry& entry = entry_of(id.id());
  write(entry, {}, args);
  return entry.severity;
}

void Messages::issue_fatal_message(FatalId id, std::initializer_list<MessageArg> args) {
  const MessageEntry& entry = entry_of(id.id());
  write(entry, kAbortPrefix, args);
  // The removal runs before the throw, so the work directory goes even if nothing catches the
  // exit.
  if (remove_work_directory_) remove_work_directory_();
  throw ProgramExit{entry.severity};
}

int Messages::issue_help_line(int number) {
  // A number past either end writes nothing and returns kEndOfHelp, so a walk by number stops
  // there.
  if (number < message_number(MessageId::kHelpFirstLine) ||
      number > message_number(MessageId::kHelpLastLine)) {
    return kEndOfHelp;
  }
  const MessageEntry& entry = message_entry(number);
  write(entry, {}, {});
  return entry.severity;
}

}  // namespace sort
