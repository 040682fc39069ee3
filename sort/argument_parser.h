// ArgumentParser: the sort utility's arguments and command files.
//
// parse_argument interprets one argument (a chain of switches, a key, a
// file name or an @command file) into SortParameters and returns -1 when
// it raised any message, else the number of switches and file names in it
// (/? not counted). The caller ORs each result into parameter_state.
// complete_parameters fills in the defaults after the last argument.
// Every problem is reported through Messages (all severity 0): parsing
// never stops early.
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
std::uint16_t parse_escape(Cursor& cursor);

struct ParsedNumber {
  std::uint16_t value = 0;  // 0 when there are no digits
  std::size_t used = 0;     // characters consumed, sign included
  // False for a negative value or one above 65535; `value` is then 0.
  bool fits = true;
};

// An optional sign and decimal digits. A sign with no digit after it is not
// part of a number, and is left for the caller (it may be a delimiter).
ParsedNumber parse_number(Cursor& cursor);

class ArgumentParser {
 public:
  ArgumentParser(SortParameters& parameters, Messages& messages,
                 platform::FileSystem& files);

  std::int16_t parse_argument(std::string_view argument);

  // Defaults after the last argument: the default key, the record format,
  // the newline and the delimiter.
  void complete_parameters();

  // Handles the /X diagnostic switch opened; they stay open while the
  // parser lives.
  std::size_t diagnostic_handles() const { return diagnostic_files_.size(); }

 private:
  enum class SwitchOutcome { kDone, kFailed, kAbandoned };

  std::int16_t parse_switch_chain(std::string_view argument);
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

  std::int16_t take_file_name(std::string_view name);
  std::int16_t read_command_file(std::string_view name, bool delete_after);
  std::int16_t parse_command_line(std::string_view line);

  SortParameters& parameters_;
  Messages& messages_;
  platform::FileSystem& files_;
  int command_file_depth_ = 0;
  int command_files_read_ = 0;
  std::vector<std::unique_ptr<platform::ByteFile>> diagnostic_files_;
};

}  // namespace sort
