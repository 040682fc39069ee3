#include "sort/argument_parser.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/text_file.h"
#include "sort/messages.h"

namespace sort {
namespace {

constexpr ParseResult kFailed{true, false};
constexpr ParseResult kCounted{false, true};
constexpr std::string_view kCommentStart = ";;";
// Any ordinary file: listing a directory with it succeeds exactly when the
// directory exists.
constexpr std::string_view kAnyFile = "*.*";
constexpr std::string_view kTokenSeparators = " \t\n";
constexpr std::uint32_t kLargestNumber = std::numeric_limits<std::uint16_t>::max();

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
std::int64_t as_arg(char c) { return static_cast<unsigned char>(c); }

// The value of a number that is not 0, less one; 0 stays 0.
std::uint16_t less_one(std::uint16_t value) {
  return value == 0 ? 0 : static_cast<std::uint16_t>(value - 1);
}

}  // namespace

ParameterState add_to_parameter_state(ParameterState state, ParseResult result) {
  if (result.had_error || state == ParameterState::kErrors) return ParameterState::kErrors;
  return result.counted ? ParameterState::kGiven : state;
}

unsigned char parse_escape(Cursor& cursor) {
  if (cursor.at_end() || cursor.peek() == '/') return 0;
  const char c = cursor.text[cursor.position++];
  if (c != '\\') return static_cast<unsigned char>(c);
  if (cursor.at_end()) return '\\';
  const char escaped = cursor.text[cursor.position++];
  switch (std::tolower(static_cast<unsigned char>(escaped))) {
    case 't': return '\t';
    case 'b': return ' ';
    case 'f': return '\f';
    case 'l': return '\n';
    case 'r': return '\r';
    case 'n': return 0;
    default: return static_cast<unsigned char>(escaped);
  }
}

// Numbers here are 16-bit quantities. Wrapping a larger or negative value
// the way 16-bit arithmetic would (a /F70000 becoming a 4464-byte record)
// silently sorts by something nobody asked for, so such a number is
// reported as invalid instead (message 6 for the whole argument).
ParsedNumber parse_number(Cursor& cursor) {
  ParsedNumber number;
  const std::string_view text = cursor.text;
  std::size_t at = cursor.position;
  bool negative = false;
  if (at + 1 < text.size() && (text[at] == '+' || text[at] == '-') && is_digit(text[at + 1])) {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() || !is_digit(text[at])) return number;
  std::uint32_t value = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    value = std::min(value * 10 + static_cast<std::uint32_t>(text[at] - '0'), kLargestNumber + 1);
  }
  number.used = at - cursor.position;
  cursor.position = at;
  number.fits = value <= kLargestNumber && !(negative && value != 0);
  if (number.fits) number.value = static_cast<std::uint16_t>(value);
  return number;
}

ArgumentParser::ArgumentParser(SortParameters& parameters, Messages& messages,
                               platform::FileSystem& files)
    : parameters_(parameters), messages_(messages), files_(files) {}

ParseResult ArgumentParser::parse_argument(std::string_view argument) {
  // An empty argument (an unset shell variable, "") names nothing. Passing
  // over it would move the next name into its place: `TMARKSRT "$IN" out`
  // would then sort out in place.
  if (argument.empty()) {
    invalid_parameter(argument);
    return kFailed;
  }
  if (switches_ended_) return take_file_name(argument);
  if (argument == kEndOfSwitches) {
    switches_ended_ = true;
    return {};
  }
  if (argument == kHelpSwitch) {
    parameters_.evaluate_only = true;
    return {};
  }
  if (argument.starts_with('/')) {
    return is_path_argument(argument) ? take_file_name(argument) : parse_switch_chain(argument);
  }
  if (argument.starts_with("@@")) return take_file_name(argument.substr(1));
  if (argument.starts_with("@#")) return read_command_file(argument.substr(2), true);
  if (argument.starts_with('@')) return read_command_file(argument.substr(1), false);
  return take_file_name(argument);
}

// "/" starts a switch, and on this system also every absolute path. An
// argument is a path when it has another "/" after the first and a name
// after its last one, the part before that names an existing directory,
// and it is no well-formed switch chain: so /var/data/in.txt and /tmp/x
// are files, while /R/S, /1/2 and /N/X stay switches whatever directories
// exist (an argument list that worked keeps working; "--" or a path such
// as /R/./S reaches a file there).
bool ArgumentParser::is_path_argument(std::string_view argument) {
  const std::size_t last_slash = argument.rfind('/');
  if (last_slash == 0 || last_slash + 1 == argument.size()) return false;
  if (is_switch_chain(argument)) return false;
  std::vector<std::string> names;
  return files_.List(argument.substr(0, last_slash), kAnyFile, &names).ok();
}

// Parses the argument on its own into scratch parameters, silently, and
// says whether it held no error: the same parser decides both ways, so the
// two can never disagree.
bool ArgumentParser::is_switch_chain(std::string_view argument) {
  SortParameters scratch;
  Messages silent(nullptr, {});
  ArgumentParser trial(scratch, silent, files_);
  trial.trial_ = true;
  return !trial.parse_switch_chain(argument).had_error;
}

ParseResult ArgumentParser::parse_switch_chain(std::string_view argument) {
  Cursor cursor{argument};
  ParseResult result;
  while (!cursor.at_end()) {
    ++cursor.position;  // the "/" that introduces the switch
    bool counted = true;
    const SwitchOutcome outcome = parse_switch(cursor, argument, &counted);
    if (counted) result.counted = true;
    if (outcome == SwitchOutcome::kAbandoned) return kFailed;
    if (outcome == SwitchOutcome::kFailed) result.had_error = true;
    if (!cursor.at_end() && cursor.peek() != '/') {
      invalid_parameter(argument);
      return kFailed;
    }
  }
  return result;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_switch(Cursor& cursor,
                                                           std::string_view argument,
                                                           bool* counted) {
  const char c = cursor.peek();
  if (c == '+' || c == '-' || c == ':' || is_digit(c)) {
    return parse_key(cursor, argument, KeyType::kAscii, true);
  }
  if (cursor.at_end()) return invalid_parameter(argument);
  switch (upper(c)) {
    case 'L':
      ++cursor.position;
      return parse_key(cursor, argument, KeyType::kLexical, false);
    case '?':
      ++cursor.position;
      *counted = false;
      parameters_.evaluate_only = true;
      return SwitchOutcome::kDone;
    case 'R':
      ++cursor.position;
      parameters_.reverse_all = true;
      return SwitchOutcome::kDone;
    case 'S':
      return parse_report_switch(cursor);
    case 'N':
      return parse_newline_switch(cursor);
    case 'T':
      return parse_multi_line_switch(cursor);
    case 'D':
      return parse_delimited_switch(cursor, argument);
    case 'F':
      return parse_fixed_switch(cursor, argument);
    case 'X':
      return parse_diagnostic_switch(cursor, argument);
    default:
      return invalid_parameter(argument);
  }
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_key(Cursor& cursor,
                                                        std::string_view argument,
                                                        KeyType type,
                                                        bool type_letter_allowed) {
  // The table is full: a further key is refused like any other bad
  // parameter, so that the run reports it and does not sort.
  if (parameters_.key_fields.size() >= kMaxKeyFields) return invalid_parameter(argument);

  KeyField key;
  key.type = type;
  if (cursor.peek() == '+') {
    ++cursor.position;
  } else if (cursor.peek() == '-') {
    key.ascending = false;
    ++cursor.position;
  }
  const ParsedNumber first = parse_number(cursor);
  if (!first.fits) return invalid_parameter(argument);
  if (cursor.peek() == '.') {
    ++cursor.position;
    const ParsedNumber column = parse_number(cursor);
    if (!column.fits) return invalid_parameter(argument);
    key.field = less_one(first.value);
    key.column = less_one(column.value);
  } else {
    key.column = less_one(first.value);
  }
  if (cursor.peek() == ':') {
    ++cursor.position;
    const ParsedNumber length = parse_number(cursor);
    if (!length.fits) return invalid_parameter(argument);
    if (length.value != 0) key.length = length.value;
  }

  SwitchOutcome outcome = SwitchOutcome::kDone;
  if (type_letter_allowed && !cursor.at_end() && cursor.peek() != '/') {
    const char letter = cursor.text[cursor.position++];
    if (upper(letter) == 'L') {
      key.type = KeyType::kLexical;
    } else if (upper(letter) != 'A') {
      messages_.issue_message(MessageId::kInvalidFieldType, {as_arg(letter), argument});
      outcome = SwitchOutcome::kFailed;
    }
  }
  parameters_.key_fields.push_back(key);
  return outcome;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_report_switch(Cursor& cursor) {
  ++cursor.position;
  ReportLevel level = ReportLevel::kStatistics;
  if (upper(cursor.peek()) == 'V') {
    ++cursor.position;
    level = ReportLevel::kRunningStatus;
  }
  // Reports written to no stream would only cost time.
  parameters_.report_level = messages_.has_stream() ? level : ReportLevel::kNone;
  return SwitchOutcome::kDone;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_newline_switch(Cursor& cursor) {
  ++cursor.position;
  const unsigned char first = parse_escape(cursor);
  if (first == 0) return SwitchOutcome::kDone;
  const unsigned char second = parse_escape(cursor);
  parameters_.newline = Newline(first, second);
  return SwitchOutcome::kDone;
}

// For /T, /D and /F a rejected switch leaves its letter unread, so that the
// whole argument is then also reported as invalid.
// Messages 3 and 4 for a format switch that repeats one already given or
// follows another format switch; true when the switch is refused.
bool ArgumentParser::refuse_format_switch(bool repeated, char letter) {
  if (repeated) {
    messages_.issue_message(MessageId::kMultipleSwitches, {as_arg(letter)});
    return true;
  }
  if (parameters_.record_format != RecordFormat::kUnset) {
    messages_.issue_message(MessageId::kIncompatibleFormats);
    return true;
  }
  return false;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_multi_line_switch(Cursor& cursor) {
  if (refuse_format_switch(parameters_.record_format == RecordFormat::kMultiLine, 'T')) {
    return SwitchOutcome::kFailed;
  }
  ++cursor.position;
  parameters_.record_format = RecordFormat::kMultiLine;
  parameters_.end_line_char = parse_escape(cursor);
  return SwitchOutcome::kDone;
}

// Any earlier /D is a repeat, with a field count or without: /D/D, /D1/D1
// and /D3/D3 all get the same message.
ArgumentParser::SwitchOutcome ArgumentParser::parse_delimited_switch(Cursor& cursor,
                                                                     std::string_view argument) {
  if (refuse_format_switch(parameters_.record_format == RecordFormat::kDelimited, 'D')) {
    return SwitchOutcome::kFailed;
  }
  ++cursor.position;
  const ParsedNumber fields = parse_number(cursor);
  if (!fields.fits) return invalid_parameter(argument);
  parameters_.last_field_index = less_one(fields.value);
  parameters_.record_format = RecordFormat::kDelimited;
  if (!cursor.at_end() && cursor.peek() != '/') {
    parameters_.field_delimiter = Newline(parse_escape(cursor));
  }
  return SwitchOutcome::kDone;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_fixed_switch(Cursor& cursor,
                                                                 std::string_view argument) {
  if (refuse_format_switch(parameters_.fixed_length != 0, 'F')) return SwitchOutcome::kFailed;
  ++cursor.position;
  const ParsedNumber length = parse_number(cursor);
  if (!length.fits) return invalid_parameter(argument);
  if (length.value == 0) {
    messages_.issue_message(MessageId::kInvalidFixedLength);
    return SwitchOutcome::kFailed;
  }
  parameters_.fixed_length = length.value;
  parameters_.record_format = RecordFormat::kFixedLength;
  return SwitchOutcome::kDone;
}

ArgumentParser::SwitchOutcome ArgumentParser::parse_diagnostic_switch(Cursor& cursor,
                                                                      std::string_view argument) {
  ++cursor.position;
  const ParsedNumber count = parse_number(cursor);
  if (!count.fits) return invalid_parameter(argument);
  if (trial_) return SwitchOutcome::kDone;
  for (std::uint16_t i = 0; i < count.value; ++i) {
    std::unique_ptr<platform::ByteFile> file;
    if (files_.Open(kDiagnosticFileName, platform::OpenMode::kRead, &file).ok()) {
      diagnostic_files_.push_back(std::move(file));
    }
  }
  return SwitchOutcome::kDone;
}

ArgumentParser::SwitchOutcome ArgumentParser::invalid_parameter(std::string_view argument) {
  messages_.issue_message(MessageId::kInvalidParameter, {argument});
  return SwitchOutcome::kAbandoned;
}

// Names are kept whole, however long: the fields are not fixed buffers
// here, and long file names simply work.
ParseResult ArgumentParser::take_file_name(std::string_view name) {
  if (parameters_.input_name.empty()) {
    parameters_.input_name = name;
  } else if (parameters_.output_name.empty()) {
    parameters_.output_name = name;
  } else {
    messages_.issue_message(MessageId::kThreeFileNames);
    return kFailed;
  }
  return kCounted;
}

namespace {

// The bytes of a command file that are taken as arguments.
//
// A regular file is read as it stood when it was opened: with the message
// stream appended to the same file (2>>args @args), every error message
// would otherwise become new input, and the file would grow without end.
// A pipe or a device has no such size: it is read to its end, up to
// kMaxStreamedCommandFileBytes. A line longer than kMaxCommandLineLength
// is a read error either way.
class CommandFileBytes : public platform::ByteFile {
 public:
  CommandFileBytes(platform::ByteFile& file, bool regular) : file_(file), regular_(regular) {
    std::uint64_t size = 0;
    if (!regular_) {
      remaining_ = kMaxStreamedCommandFileBytes;
    } else if (file_.Size(&size).ok()) {
      remaining_ = size;
    }
  }
  platform::Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    if (text_ended_) return platform::Status::Ok();
    if (remaining_ == 0) return regular_ ? platform::Status::Ok() : no_more_expected();
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, remaining_));
    platform::Status status = file_.Read(buffer, take, got);
    remaining_ -= *got;
    for (std::size_t i = 0; i < *got; ++i) {
      // Nothing after the end-of-text mark is read as arguments.
      if (buffer[i] == platform::kEofMarkByte) {
        text_ended_ = true;
        break;
      }
      line_length_ = buffer[i] == '\n' ? 0 : line_length_ + 1;
      // The CR of a CR LF line end is counted here but is no part of the line.
      if (line_length_ > kMaxCommandLineLength + 1) {
        *got = 0;
        return platform::Status(platform::StatusCode::kIoError, "command file: line too long");
      }
    }
    return status;
  }
  platform::Status Write(const char*, std::size_t) override {
    return platform::Status(platform::StatusCode::kAccessDenied, "command file: read only");
  }
  platform::Status Seek(std::uint64_t offset) override { return file_.Seek(offset); }
  platform::Status Size(std::uint64_t* size) override { return file_.Size(size); }
  platform::Status Close() override { return file_.Close(); }

 private:
  // A stream that still has data after the most it may give is refused
  // whole rather than cut off at an arbitrary token.
  platform::Status no_more_expected() {
    char probe = 0;
    std::size_t extra = 0;
    platform::Status status = file_.Read(&probe, 1, &extra);
    if (!status.ok()) return status;
    if (extra == 0) return platform::Status::Ok();
    return platform::Status(platform::StatusCode::kIoError, "command file: too long");
  }

  platform::ByteFile& file_;
  bool regular_;
  std::uint64_t remaining_ = 0;
  std::size_t line_length_ = 0;
  bool text_ended_ = false;
};

}  // namespace

// A file beyond the depth or count bound is reported as one that cannot be
// opened, as it would be once no file handle is left.
ParseResult ArgumentParser::read_command_file(std::string_view name, bool delete_after) {
  std::unique_ptr<platform::ByteFile> file;
  if (command_file_depth_ >= kMaxCommandFileDepth ||
      command_files_read_ >= kMaxCommandFilesPerRun ||
      !files_.Open(name, platform::OpenMode::kRead, &file).ok()) {
    messages_.issue_message(MessageId::kCannotOpenCommandFile, {name});
    return kFailed;
  }
  ++command_files_read_;
  ++command_file_depth_;
  ParseResult result;
  CommandFileBytes contents(*file, file->Kind() == platform::FileKind::kRegular);
  // A text file ends at a Ctrl-Z mark, as editors of this system left one.
  platform::LineReader reader(contents, 0, platform::TextEnd::kEofMark);
  platform::Status status;
  std::string line;
  bool at_end = false;
  while (true) {
    status = reader.ReadLine(&line, &at_end);
    if (!status.ok() || at_end) break;
    result |= parse_command_line(line);
  }
  --command_file_depth_;

  if (!status.ok()) {
    messages_.issue_message(MessageId::kCommandFileReadError, {name});
    result.had_error = true;
  }
  // Only read from: a failed close loses nothing.
  (void)file->Close();
  file.reset();
  // A file that cannot be deleted stays; the arguments it held still count.
  if (delete_after) (void)files_.Delete(name);
  return result;
}

ParseResult ArgumentParser::parse_command_line(std::string_view line) {
  line = line.substr(0, line.find(kCommentStart));
  ParseResult result;
  std::size_t at = 0;
  while (true) {
    const std::size_t start = line.find_first_not_of(kTokenSeparators, at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(kTokenSeparators, start), line.size());
    result |= parse_argument(line.substr(start, end - start));
    at = end;
  }
  return result;
}

void ArgumentParser::complete_parameters() {
  SortParameters& p = parameters_;
  if (p.key_fields.empty()) {
    p.key_fields.push_back(KeyField{});
    if (p.record_format == RecordFormat::kUnset) {
      p.record_format = p.reverse_all ? RecordFormat::kKeyedLines : RecordFormat::kPlainLines;
    }
  } else if (p.record_format == RecordFormat::kUnset) {
    p.record_format = RecordFormat::kKeyedLines;
  }
  if (p.newline.empty()) {
    p.newline = kCrLf;
    p.newline_from_input = true;
  }
  if (p.field_delimiter.empty()) p.field_delimiter = p.newline;
  if (p.record_format == RecordFormat::kMultiLine) p.field_delimiter = p.newline;
}

}  // namespace sort
