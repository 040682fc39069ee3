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
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {
class ByteFile;
}

namespace sort {

inline constexpr int kMessageCount = 89;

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

// The entry of message `number` (0 to 88); a number outside the table is a
// fault of the program and gives the internal-error entry (23).
const MessageEntry& message_entry(int number);

// One argument of a message text: a number for %c %d %u %ld, a text for %s.
using MessageArg = std::variant<long, std::string_view>;

// The text of `format` with its conversions filled from `args`, in order.
// "\n" stays a line feed here; the writer turns it into CR LF.
std::string format_message(std::string_view format,
                           std::span<const MessageArg> args);

// Thrown to end the program with `code`; caught only by the entry point.
struct ProgramExit {
  int code;
};

class Messages {
 public:
  // `message_stream` is nullptr for none. `remove_work_directory` is run
  // before a fatal message ends the program (it may be empty).
  Messages(platform::ByteFile* message_stream,
           std::function<void()> remove_work_directory);

  void set_stream(platform::ByteFile* stream) { stream_ = stream; }
  platform::ByteFile* stream() const { return stream_; }
  void set_remove_work_directory(std::function<void()> remove) {
    remove_work_directory_ = std::move(remove);
  }

  // Writes message `number` ("ABORT - " first for a fatal one, each line
  // feed as CR LF; write errors are ignored) and returns its severity. For a
  // positive severity, removes the work directory and throws ProgramExit.
  int issue_message(int number, std::initializer_list<MessageArg> args = {});

 private:
  platform::ByteFile* stream_;
  std::function<void()> remove_work_directory_;
};

}  // namespace sort
