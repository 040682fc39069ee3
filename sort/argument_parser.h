// ArgumentParser: the sort utility's arguments and command files.
//
// parse_argument interprets one argument (a chain of switches, a key, a
// file name or an @command file) into SortParameters and says whether it
// raised any message and whether it held anything but /?; the caller folds
// each result into parameter_state. complete_parameters fills in the
// defaults after the last argument. Every problem is reported through
// Messages (all severity 0): parsing never stops early.
//
// Two additions for a system whose absolute paths begin with "/": an
// argument such as /var/data/in.txt is a file name (see
// ArgumentParser::is_path_argument), and "--" ends the switches, so that
// every argument after it is a file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "sort/sort_parameters.h"

namespace sort {

class Messages;

// Command files may name command files this deep, counting the first as 1.
// Each level keeps a file open, and a file that names itself must end
// quickly, also when it names itself more than once (the reads double with
// each level).
inline constexpr int kMaxCommandFileDepth = 8;
// Command files one parser reads in all. The depth bound alone still lets a
// file that names itself many times on a line multiply the reads at every
// level; with this bound the work is at most this many files' tokens.
inline constexpr int kMaxCommandFilesPerRun = 100;

// A command file that is a pipe or a device has no size to stop at. This is
// far more than any list of arguments, and a source that never ends
// (/dev/zero, an endless pipe) stops here with a read error.
inline constexpr std::uint64_t kMaxStreamedCommandFileBytes = 1 << 20;
// A command-file line is read whole, so that no token is ever cut in two. A
// line longer than this is no list of arguments: the bound keeps a file
// without line ends from taking memory without limit (a read error).
inline constexpr std::size_t kMaxCommandLineLength = 1 << 16;

// The argument after which every argument is a file name; it holds for the
// rest of the run, also when a command file gives it.
inline constexpr std::string_view kEndOfSwitches = "--";
// This system's spelling of /?; it counts exactly as /? does.
inline constexpr std::string_view kHelpSwitch = "--help";

// The file that the diagnostic switch /X<n> opens n times in the current
// directory to use up file handles. A fixed, short name that any user can
// create; it is the name the program's source went by.
inline constexpr std::string_view kDiagnosticFileName = "TMARKSRT.C";

// A read position inside one argument.
struct Cursor {
  std::string_view text;
  std::size_t position = 0;

  bool at_end() const { return position >= text.size(); }
  // The character at the position, or 0 at the end.
  char peek() const { return at_end() ? '\0' : text[position]; }
};

// One delimiter character with its backslash escapes: 1 to 255, or 0 for
// none (the end, a "/" which is not consumed, or "\n", the newline itself).
unsigned char parse_escape(Cursor& cursor);

struct ParsedNumber {
  std::uint16_t value = 0;  // 0 when there are no digits
  std::size_t used = 0;     // characters consumed, sign included
  // False for a negative value or one above 65535; `value` is then 0.
  bool fits = true;
};

// An optional sign and decimal digits. A sign with no digit after it is not
// part of a number, and is left for the caller (it may be a delimiter).
ParsedNumber parse_number(Cursor& cursor);

// What one argument, or a whole command file, held.
struct ParseResult {
  bool had_error = false;  // some message was raised for it
  bool counted = false;    // it held a switch, key or file name other than /?

  ParseResult& operator|=(const ParseResult& other) {
    had_error = had_error || other.had_error;
    counted = counted || other.counted;
    return *this;
  }
  bool operator==(const ParseResult&) const = default;
};

// parameter_state after one more result: kErrors for good after any
// error, else kGiven once anything but /? was given, else unchanged.
ParameterState add_to_parameter_state(ParameterState state, ParseResult result);

class ArgumentParser {
 public:
  ArgumentParser(SortParameters& parameters, Messages& messages,
                 platform::FileSystem& files);

  ParseResult parse_argument(std::string_view argument);

  // Defaults after the last argument: the default key, the record format,
  // the newline and the delimiter.
  void complete_parameters();

 private:
  enum class SwitchOutcome { kDone, kFailed, kAbandoned };

  ParseResult parse_switch_chain(std::string_view argument);
  bool is_path_argument(std::string_view argument);
  bool is_switch_chain(std::string_view argument);
  SwitchOutcome parse_switch(Cursor& cursor, std::string_view argument, bool* counted);
  SwitchOutcome parse_key(Cursor& cursor, std::string_view argument, KeyType type,
                          bool type_letter_allowed);
  SwitchOutcome parse_report_switch(Cursor& cursor);
  SwitchOutcome parse_newline_switch(Cursor& cursor);
  bool refuse_format_switch(bool repeated, char letter);
  SwitchOutcome parse_multi_line_switch(Cursor& cursor);
  SwitchOutcome parse_delimited_switch(Cursor& cursor, std::string_view argument);
  SwitchOutcome parse_fixed_switch(Cursor& cursor, std::string_view argument);
  SwitchOutcome parse_diagnostic_switch(Cursor& cursor, std::string_view argument);
  SwitchOutcome invalid_parameter(std::string_view argument);

  ParseResult take_file_name(std::string_view name);
  ParseResult read_command_file(std::string_view name, bool delete_after);
  ParseResult parse_command_line(std::string_view line);

  SortParameters& parameters_;
  Messages& messages_;
  platform::FileSystem& files_;
  int command_file_depth_ = 0;
  int command_files_read_ = 0;
  bool switches_ended_ = false;  // "--" was given
  bool trial_ = false;           // only finding out whether an argument parses
  std::vector<std::unique_ptr<platform::ByteFile>> diagnostic_files_;
};

}  // namespace sort
