/*
 * Wraps the platform line reader so that the stages get a plain true/false for "a line was read"
 * and never see a failed read. Each function hands the reader's status to StopIfFailed.
 * ReadConfigLine first turns a too-long line into a configuration error. ReadRequiredLine chooses
 * between the whole-line and the kept-bytes reader and treats the end of the file as a failure.
 */
#include "generator/line_input.h"

#include "generator/board_files.h"
#include "generator/config_error.h"
#include "generator/control_characters.h"
#include "generator/cut_mark.h"
#include "generator/system_failure.h"

namespace generator {

namespace {

// What a line too long to read shows of itself: enough to find it.
constexpr std::size_t kLongLineEchoLength = 40;

}  // namespace

bool ReadTextLine(platform::Console& console, platform::LineReader& reader,
                  std::string_view file_name, std::string* line) {
  bool at_end = false;
  StopIfFailed(console, reader.ReadLine(line, &at_end), file_name);
  return !at_end;
}

bool ReadConfigLine(platform::Console& console, platform::LineReader& reader, std::string* line) {
  bool at_end = false;
  const platform::Status status = reader.ReadLine(line, &at_end);
  // This check must come before StopIfFailed so that an over-long TMARK.CFG line is reported as a
  // configuration error, echoing its first 40 characters with controls made visible and the cut
  // mark after them, instead of as the system's message.
  if (status.code() == platform::StatusCode::kLineTooLong) {
    const std::string echo = WithControlsShown(std::string_view(*line).substr(0, kLongLineEchoLength));
    ConfigError(console, echo + std::string(kCutMark), ConfigErrorKind::kLineTooLong);
  }
  StopIfFailed(console, status, kConfigFileName);
  return !at_end;
}

bool ReadTextLineKeeping(platform::Console& console, platform::LineReader& reader,
                         std::string_view file_name, std::size_t keep, std::string* line) {
  bool at_end = false;
  StopIfFailed(console, reader.ReadLineKeeping(keep, line, &at_end), file_name);
  return !at_end;
}

std::string ReadRequiredLine(platform::Console& console, platform::LineReader& reader,
                             std::string_view file_name, std::optional<std::size_t> keep) {
  std::string line;
  const bool read = keep ? ReadTextLineKeeping(console, reader, file_name, *keep, &line)
                         : ReadTextLine(console, reader, file_name, &line);
  // The read itself succeeded here, so the end of the file is turned into a kEndOfFile status
  // carrying the file's name, and is reported through the same system-failure path as a failed
  // read.
  if (!read) {
    StopForSystemFailure(
        console,
        platform::Status(platform::StatusCode::kEndOfFile, std::string(file_name) + ": no line left"),
        file_name);
  }
  return line;
}

}  // namespace generator
