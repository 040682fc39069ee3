// Messages: the numbered message table and issue_message.
//
// Every piece of text the sort utility writes for a person goes through
// issue_message by number. A positive severity is fatal: it is also the
// exit code, and issuing such a message ends the program (by throwing
// ProgramExit, which the program's entry point turns into its exit code)
// after the merge work directory has been removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/file_system.h"

namespace sort {

// Message numbers. The table in messages.cpp is in this order; its size is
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

// The entry of message `number` (0 to kMessageCount - 1); a number outside
// the table is a fault of the program and gives the internal-error entry.
const MessageEntry& message_entry(int number);

// One argument of a message text: a number for %c %d %u %ld, a text for %s.
// Numbers are shown whole, whatever the conversion: the counters of a large
// sort outgrow 16 and 32 bits, and a wrapped figure would be a wrong one.
using MessageArg = std::variant<std::int64_t, std::string_view>;

// The text of `format` with its conversions filled from `args`, in order.
// "\n" stays a line feed here; the writer turns it into the line end.
std::string format_message(std::string_view format,
                           std::span<const MessageArg> args);

// Thrown to end the program with `code`; caught only by the entry point.
struct ProgramExit {
  int code;
};

// Where messages go: standard error, a redirection's file (owned here), or
// none at all (silent mode, or the redirection 2>&-).
struct MessageStream {
  std::unique_ptr<platform::ByteFile> file;  // an opened redirection file
  platform::ByteFile* stream = nullptr;      // nullptr: no messages at all
  bool is_console = false;                   // a character device
};

// The one owner of the message stream: every part of the program asks it
// whether there is a stream and whether it is the console.
class Messages {
 public:
  // `message_stream` is nullptr for none; the caller keeps it alive.
  // `remove_work_directory` is run before a fatal message ends the program
  // (it may be empty).
  Messages(platform::ByteFile* message_stream,
           std::function<void()> remove_work_directory);

  void set_stream(MessageStream stream) { stream_ = std::move(stream); }
  // What each "\n" of a text becomes; kDosLineEnd until set.
  void set_line_end(std::string_view line_end) { line_end_ = line_end; }
  std::string_view line_end() const { return line_end_; }
  platform::ByteFile* stream() const { return stream_.stream; }
  bool has_stream() const { return stream_.stream != nullptr; }
  bool stream_is_console() const { return stream_.stream != nullptr && stream_.is_console; }

  void set_remove_work_directory(std::function<void()> remove) {
    remove_work_directory_ = std::move(remove);
  }

  // Writes the message ("ABORT - " first for a fatal one, each line feed as
  // the line end; write errors are ignored) and returns its severity. For a
  // positive severity, removes the work directory and throws ProgramExit.
  int issue_message(MessageId id, std::initializer_list<MessageArg> args = {});
  // By number, for walking the table (the help screen) and for numbers
  // computed at run time; a number outside the table is an internal error.
  int issue_message(int number, std::initializer_list<MessageArg> args = {});

 private:
  MessageStream stream_;
  std::string line_end_{kDosLineEnd};
  std::function<void()> remove_work_directory_;
};

}  // namespace sort
