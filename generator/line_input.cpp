#include "generator/line_input.h"

#include "generator/config_error.h"
#include "generator/generator_config.h"
#include "generator/system_failure.h"

namespace generator {

namespace {

// What a line too long to read shows of itself: enough to find it.
constexpr std::size_t long_line_echo_length = 40;
constexpr std::string_view long_line_cut_mark = "...";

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
  if (status.code() == platform::StatusCode::kLineTooLong) {
    std::string echo = line->substr(0, long_line_echo_length);
    for (char& c : echo) {
      const auto code = static_cast<unsigned char>(c);
      if (code < 32 || code == 127) c = '?';
    }
    ConfigError(console, echo + std::string(long_line_cut_mark), ConfigErrorKind::kLineTooLong);
  }
  StopIfFailed(console, status, config_file_name);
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
  if (!read) {
    StopForSystemFailure(
        console,
        platform::Status(platform::StatusCode::kEndOfFile, std::string(file_name) + ": no line left"),
        file_name);
  }
  return line;
}

}  // namespace generator
