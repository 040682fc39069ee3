// Messages: the numbered message table, issue_message and
// issue_fatal_message.
//
// Every piece of text the sort utility writes for a person goes through
// the table. A positive severity is fatal: it is also the exit code. A
// message of severity 0 or below goes through issue_message, which writes
// it and returns; a fatal one through issue_fatal_message, which writes it,
// removes the merge work directory and ends the program (by throwing
// ProgramExit, which the program's entry point turns into its exit code).
// Which call a message takes is checked when the program is compiled.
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
#include "sort/message_table.h"

namespace sort {

// The entry of message `number` (0 to kMessageCount - 1); a number outside
// the table is a fault of the program and gives the internal-error entry.
const MessageEntry& message_entry(int number);

namespace detail {
// Never defined as constexpr: reaching it while a CheckedMessageId is made
// stops the build.
void message_taken_by_the_wrong_call();
}  // namespace detail

// A message number checked when the program is compiled to be of the kind
// the call takes: a fatal one for issue_fatal_message, any other for
// issue_message.
template <bool kFatal>
class CheckedMessageId {
 public:
  // Not explicit: a call site names the message alone.
  consteval CheckedMessageId(MessageId id) : id_(id) {
    if (is_fatal(id) != kFatal) detail::message_taken_by_the_wrong_call();
  }
  MessageId id() const { return id_; }

 private:
  MessageId id_;
};
using NoteId = CheckedMessageId<false>;
using FatalId = CheckedMessageId<true>;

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

  // Writes the message (each line feed as the line end; write errors are
  // ignored) and returns its severity.
  int issue_message(NoteId id, std::initializer_list<MessageArg> args = {});
  // Writes "ABORT - " and the message, removes the work directory and ends
  // the program with the message's severity as its exit code.
  [[noreturn]] void issue_fatal_message(FatalId id,
                                        std::initializer_list<MessageArg> args = {});
  // Writes help line `number` (kHelpFirstLine to kHelpLastLine, for walking
  // the help screen) and returns its severity; any other number writes
  // nothing and gives kEndOfHelp.
  int issue_help_line(int number);

 private:
  void write(const MessageEntry& entry, std::string_view prefix,
             std::initializer_list<MessageArg> args);

  MessageStream stream_;
  std::string line_end_{kDosLineEnd};
  std::function<void()> remove_work_directory_;
};

}  // namespace sort
