#include "generator/line_input.h"

#include "generator/system_failure.h"

namespace generator {

bool ReadTextLine(platform::Console& console, platform::LineReader& reader,
                  std::string_view file_name, std::string* line) {
  bool at_end = false;
  StopIfFailed(console, reader.ReadLine(line, &at_end), file_name);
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
