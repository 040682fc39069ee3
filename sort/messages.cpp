#include "sort/messages.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/file_system.h"

namespace sort {
namespace {

// The sign-on is three lines of blanks: a screen-clearing band that the
// original text layout depended on.
constexpr std::size_t kSignOnFirstBlanks = 136;
constexpr std::size_t kSignOnSecondBlanks = 54;
constexpr std::size_t kSignOnThirdBlanks = 79;

constexpr std::string_view kAbortPrefix = "ABORT - ";

template <std::size_t kBlanks, bool kLineFeedFirst>
constexpr std::array<char, kBlanks + 1 + (kLineFeedFirst ? 1 : 0)> blank_line() {
  std::array<char, kBlanks + 1 + (kLineFeedFirst ? 1 : 0)> text{};
  std::size_t at = 0;
  if (kLineFeedFirst) text[at++] = '\n';
  for (std::size_t i = 0; i < kBlanks; ++i) text[at++] = ' ';
  text[at] = '\n';
  return text;
}

constexpr auto kSignOnFirst = blank_line<kSignOnFirstBlanks, true>();
constexpr auto kSignOnSecond = blank_line<kSignOnSecondBlanks, false>();
constexpr auto kSignOnThird = blank_line<kSignOnThirdBlanks, false>();

template <std::size_t N>
constexpr std::string_view view_of(const std::array<char, N>& text) {
  return std::string_view(text.data(), text.size());
}

constexpr MessageEntry kMessages[] = {
    // Sign-on.
    {0, view_of(kSignOnFirst)},
    {0, view_of(kSignOnSecond)},
    {0, view_of(kSignOnThird)},
    // Errors and notes.
    {0, "Multiple /%c parameters encountered\n"},
    {0, "/D, /F and /T parameters are incompatible\n"},
    {0, "/F<length> parameter with invalid <length>\n"},
    {0, "Invalid command line parameter \"%s\"\n"},
    {0, "Three file names specified\n"},
    {0, "Keyfield \"%u:%u\" %s beyond end of record\n"},
    {0, "Invalid delimited field specification - \"%d.%u:%u\"\n"},
    {0, "Invalid field type \"%c\" in \"%s\"\n"},
    {1, "Error(s) in command line parameter(s)\n"},
    {2, "Unable to open \"%s\" for input\n"},
    {3, "Unable to create \"%s\" for output\n"},
    {0, "Unable to open connamd file \"%s\"\n"},
    {6, "Buffer allocation error\n"},
    {6, "Insufficient memory\n"},
    {4, "Error reading input or merge file\n"},
    {0, "Error reading command file \"%s\"\n"},
    {5, "Error writing to merge or output file\n"},
    {0, "Multiple STDERR redirections\n"},
    {0, "Invalid STDERR redirection\n"},
    {3, "Unable to create subdirectory for merge files\n"},
    {255, "Internal       error\n"},
    // Help page break.
    {0, "     (more)"},
    // Running status.
    {0, "Begin sort phase\n"},
    {0, "Begin merge phase\n"},
    {0, "No merge phase necessary\n"},
    {0, "Sorting %ld records to "},
    {0, "Merging %ld records from files %d through %d into "},
    {0, "merge file %d\n"},
    {0, "final output file\n"},
    // Statistics.
    {0, "\n%10ld bytes of buffer space available\n"},
    {0, "\n%10ld records sorted\n"},
    {0, "%10d bytes in longest record\n"},
    {0, "\n%10ld sort phase comparisons\n"},
    {0, "%10ld merge phase comparisons\n\n"},
    {0, "%10ld total comparisons\n"},
    {0, "%8d.%d comparisons per input record\n"},
    {0, "\n%10d temporary merge files created\n"},
    {0, "%10d merge passes\n"},
    {0, "%8d.%d average passes over data\n\n"},
    {0, "%7d:%02d elapsed time\n"},
    // Evaluation report.
    {0, "\nWith the present parameters,   it  would sort "},
    {0, "\n   from \"%s\" to \"%s\""},
    {0, "\"%s\" in-place"},
    {0, "from STDIN to STDOUT"},
    {0, "\nError(s) in command line parameter(s) detected -- no sort would be performed"},
    {0, "\nRecords are "},
    {0, "variable length ASCII"},
    {0, "multiple lines ending with "},
    {0, "a line containing \"%s\""},
    {0, "an empty line"},
    {0, "\nThe \"NEWLINE sequence\" is redefined as \"%s\""},
    {0, "%d fields delimited by \"%s\""},
    {0, "a variable number of fields delimited by \"%s\""},
    {0, "\nEach record is terminated by \"%s\""},
    {0, "fixed length, %d bytes per record"},
    {0, "\n\nKey fields in descending order of importance are:\n  Field  Pos   Len Type\n\n"},
    {0, "%7u%5u%6u %-8s %s\n"},
    // Help screen.
    {0, "\nusage: VELSA [<in_file> [<out_file>]] [<key>. . .] [/N<term>[<term2>]]\n"},
    {0, "             [/F<len> | /T[<delim>] | /D[<fields>][<delim>]] [/R] [/S[V]] [/?]\n"},
    {kEndOfUsageHeader, "             [@<command_file>]\n\n"},
    {0, "where <key> is zero or more of:   /[+|-][<fld>.][<col>][:<len>][<type>]\n"},
    {0, "           +|- is ascending (default) or descending.\n"},
    {0, "           <fld> is the field number for delimited records.\n"},
    {0, "           <col> is the starting column for the key.\n"},
    {0, "           <len> is the key length in characters.\n"},
    {0, "           <type> may be one of the following letters:\n\n"},
    {0, "                A for an ASCII key (default).\n"},
    {kHelpPageBreak, "                L for a Lexicographic key.\n\n"},
    {0, "      /F<len> specifies fixed-length records of <len> bytes.\n"},
    {0, "      /T[<delim>] specifies multiple-line logical records.\n"},
    {0, "           If <delim> is present, record ends with a line containing <delim>,\n"},
    {0, "           otherwise record ends with an empty line\n"},
    {0, "      /D<fields>[<delim>] specifies <fields> variable length fields\n"},
    {0, "           delimited by comma (,) or <delim>.  If <delim> is NEWLINE (\\N)\n"},
    {0, "           <fields> is required.  Otherwise it may be omitted.\n"},
    {0, "      /N<term>[<term2>] defines a new \"newline sequence.\"   <term> is\n"},
    {0, "           required and may define a 1-character newline.  If <term2> is\n"},
    {0, "           present, a 2-character newline sequence is defined.\n"},
    {0, "      /R inverts the ascending/descending sense of ALL fields.\n"},
    {0, "      /S[V] requests a statistics report, and with 'V', running status reports.\n"},
    {0, "      /? by itself requests this help screen.\n"},
    {0, "           In conjunction with other parameters, requests an evaluation\n"},
    {0, "           of the parameters without performing a sort.\n"},
    {0, "      @<command_file> specifies a file containing more arguments.  Any defined\n"},
    {0, "           parameters may appear in the <command_file> file.\n\n"},
    {kEndOfHelp, "Except for keys, arguments (including @<command_file>) may appear in any order.\n"},
    // Notes after the sort.
    {0, "%ld trailing bytes carried over after the sorted records\n"},
    // Notes of this system.
    {0, "Unable to remove subdirectory \"%s\" of merge files\n"},
};

// A row added or lost would shift every message after it.
static_assert(std::size(kMessages) == kMessageCount);

constexpr const MessageEntry& entry_of(MessageId id) {
  return kMessages[static_cast<std::size_t>(message_number(id))];
}
// The named places hold what their names say.
static_assert(entry_of(MessageId::kParameterErrors).severity == 1);
static_assert(entry_of(MessageId::kWriteError).severity == 5);
static_assert(entry_of(MessageId::kInternalError).severity == 255);
static_assert(entry_of(MessageId::kMorePrompt).text == "     (more)");
static_assert(entry_of(MessageId::kKeyRow).text == "%7u%5u%6u %-8s %s\n");
static_assert(entry_of(MessageId::kHelpLastLine).severity == kEndOfHelp);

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
  for (; at < format.size() && (format[at] == '-' || format[at] == '0'); ++at) {
    if (format[at] == '-') conversion.left_align = true;
    if (format[at] == '0') conversion.zero_pad = true;
  }
  for (; at < format.size() && format[at] >= '0' && format[at] <= '9'; ++at) {
    conversion.width = conversion.width * 10 + static_cast<std::size_t>(format[at] - '0');
  }
  // "l" changes nothing here: every number is shown whole.
  if (at < format.size() && format[at] == 'l') ++at;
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
  if (text.size() >= conversion.width) return text;
  const std::size_t fill = conversion.width - text.size();
  if (conversion.left_align) return text + std::string(fill, ' ');
  if (conversion.zero_pad && is_number) {
    const std::size_t sign = (!text.empty() && text[0] == '-') ? 1 : 0;
    return text.insert(sign, fill, '0');
  }
  return std::string(fill, ' ') + text;
}

std::string with_line_ends(std::string_view text, std::string_view line_end) {
  std::string out;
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
    at = conversion.end;
  }
  return out;
}

Messages::Messages(platform::ByteFile* message_stream,
                   std::function<void()> remove_work_directory)
    : remove_work_directory_(std::move(remove_work_directory)) {
  stream_.stream = message_stream;
}

int Messages::issue_message(MessageId id, std::initializer_list<MessageArg> args) {
  return issue_message(message_number(id), args);
}

int Messages::issue_message(int number, std::initializer_list<MessageArg> args) {
  const MessageEntry& entry = message_entry(number);
  const bool fatal = entry.severity > 0;
  if (stream_.stream != nullptr) {
    std::string text;
    if (fatal) text = kAbortPrefix;
    text += format_message(entry.text, std::span<const MessageArg>(args.begin(), args.size()));
    // A lost report line must not change the sort or its exit code.
    (void)stream_.stream->Write(with_line_ends(text, line_end_));
  }
  if (fatal) {
    if (remove_work_directory_) remove_work_directory_();
    throw ProgramExit{entry.severity};
  }
  return entry.severity;
}

}  // namespace sort
