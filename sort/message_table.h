// The sort utility's message table: every text it writes for a person,
// by number, with its severity. A positive severity is fatal and is the
// exit code; 0 is an ordinary message; the negative ones mark places in
// the help screen. Compiled into the program whole, so that whether a
// message is fatal is known when the program is compiled.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace sort {

// Message numbers. The table below is in this order; its size is
// checked against kMessageCount when it is compiled.
enum class MessageId : int {
  // Sign-on: three bands of blanks.
  kSignOnFirst = 0,
  kSignOnSecond = 1,
  kSignOnThird = 2,
  // Parameter errors and notes (severity 0 unless marked).
  kMultipleSwitches = 3,        // %c: the switch letter
  kIncompatibleFormats = 4,
  kInvalidFixedLength = 5,
  kInvalidParameter = 6,        // %s: the whole argument
  kThreeFileNames = 7,
  kKeyBeyondRecord = 8,         // %u:%u %s: column, length, begins/extends
  kInvalidFieldNumber = 9,      // %d.%u:%u: field, column, length
  kInvalidFieldType = 10,       // %c %s: the letter, the argument
  kParameterErrors = 11,        // fatal, exit 1
  kCannotOpenInput = 12,        // fatal, exit 2; %s: the file
  kCannotCreateOutput = 13,     // fatal, exit 3; %s: the file
  kCannotOpenCommandFile = 14,  // %s: the file
  kBufferAllocation = 15,       // fatal, exit 6
  kInsufficientMemory = 16,     // fatal, exit 6
  kReadError = 17,              // fatal, exit 4: input or merge file
  kCommandFileReadError = 18,   // %s: the file
  kWriteError = 19,             // fatal, exit 5: merge or output file
  kMultipleRedirections = 20,
  kInvalidRedirection = 21,
  kCannotCreateWorkDirectory = 22,  // fatal, exit 3
  kInternalError = 23,              // fatal, exit 255
  // Help screen page break prompt.
  kMorePrompt = 24,
  // Running status (/SV).
  kBeginSortPhase = 25,
  kBeginMergePhase = 26,
  kNoMergePhase = 27,
  kSortingRecordsTo = 28,    // %ld records; completed by 30 or 31
  kMergingRecordsFrom = 29,  // %ld records, %d through %d; completed by 30 or 31
  kToMergeFile = 30,         // %d: the merge file's number
  kToFinalOutput = 31,
  // Statistics (/S and /SV).
  kBufferSpace = 32,            // %10ld bytes
  kRecordsSorted = 33,          // %10ld
  kLongestRecord = 34,          // %10d bytes
  kSortComparisons = 35,        // %10ld
  kMergeComparisons = 36,       // %10ld
  kTotalComparisons = 37,       // %10ld
  kComparisonsPerRecord = 38,   // %8d.%d
  kMergeFilesCreated = 39,      // %10d
  kMergePasses = 40,            // %10d
  kAveragePasses = 41,          // %8d.%d
  kElapsedTime = 42,            // %7d:%02d minutes, seconds
  // Evaluation report.
  kWouldSort = 43,
  kFromTo = 44,                 // %s %s: input, output
  kInPlace = 45,                // %s: the file
  kStandardInputToOutput = 46,
  kNoSortWouldBePerformed = 47,
  kRecordsAre = 48,
  kVariableLength = 49,
  kMultipleLines = 50,
  kEndLine = 51,                // %s: the end-of-record character's name
  kEmptyLine = 52,
  kNewlineRedefined = 53,       // %s
  kNewlineDelimitedFields = 54, // %d %s: count, delimiter
  kDelimitedFields = 55,        // %s: delimiter
  kRecordTerminator = 56,       // %s: newline
  kFixedLength = 57,            // %d bytes
  kKeyHeading = 58,
  kKeyRow = 59,                 // %7u%5u%6u %-8s %s
  // Help screen: every number from the first line to the last is a line.
  kHelpFirstLine = 60,
  kHelpLastLine = 88,
  // Notes after the sort, and of this system (severity 0).
  kTrailingBytesCarried = 89,       // %ld: bytes that make no whole fixed-length record
  kCannotRemoveWorkDirectory = 90,  // %s: the directory
};

inline constexpr int kMessageCount = static_cast<int>(MessageId::kCannotRemoveWorkDirectory) + 1;

// The line end of the message texts as a DOS console shows them; a
// platform whose own differs says so (StandardStreams::LineEnd).
inline constexpr std::string_view kDosLineEnd = "\r\n";

constexpr int message_number(MessageId id) { return static_cast<int>(id); }

// Severities that are not errors but mark places in the help screen.
inline constexpr int kEndOfUsageHeader = -3;
inline constexpr int kHelpPageBreak = -2;
inline constexpr int kEndOfHelp = -1;

// Exit codes of the program as a whole.
inline constexpr int kExitSorted = 0;
inline constexpr int kExitHelpOrParameters = 1;

struct MessageEntry {
  std::int16_t severity;
  std::string_view text;  // printf-like: %s %c %d %u %ld with widths
};

// The sign-on is three lines of blanks: a screen-clearing band that the
// original text layout depended on.
inline constexpr std::size_t kSignOnFirstBlanks = 136;
inline constexpr std::size_t kSignOnSecondBlanks = 54;
inline constexpr std::size_t kSignOnThirdBlanks = 79;

template <std::size_t kBlanks, bool kLineFeedFirst>
constexpr std::array<char, kBlanks + 1 + (kLineFeedFirst ? 1 : 0)> blank_line() {
  std::array<char, kBlanks + 1 + (kLineFeedFirst ? 1 : 0)> text{};
  std::size_t at = 0;
  if (kLineFeedFirst) text[at++] = '\n';
  for (std::size_t i = 0; i < kBlanks; ++i) text[at++] = ' ';
  text[at] = '\n';
  return text;
}

inline constexpr auto kSignOnFirstLine = blank_line<kSignOnFirstBlanks, true>();
inline constexpr auto kSignOnSecondLine = blank_line<kSignOnSecondBlanks, false>();
inline constexpr auto kSignOnThirdLine = blank_line<kSignOnThirdBlanks, false>();

template <std::size_t N>
constexpr std::string_view view_of(const std::array<char, N>& text) {
  return std::string_view(text.data(), text.size());
}

inline constexpr MessageEntry kMessages[] = {
    // Sign-on.
    {0, view_of(kSignOnFirstLine)},
    {0, view_of(kSignOnSecondLine)},
    {0, view_of(kSignOnThirdLine)},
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

// True for a message whose issue ends the program.
constexpr bool is_fatal(MessageId id) { return entry_of(id).severity > 0; }

// The help screen is walked by number (Messages::issue_help_line): no line
// of it may be fatal.
constexpr bool help_lines_are_not_fatal() {
  for (int n = message_number(MessageId::kHelpFirstLine);
       n <= message_number(MessageId::kHelpLastLine); ++n) {
    if (is_fatal(static_cast<MessageId>(n))) return false;
  }
  return true;
}
static_assert(help_lines_are_not_fatal());

}  // namespace sort
