// Reading text lines for the generator's stages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/text_file.h"

namespace generator {

// Reads the next line of `file_name` into `*line`; false at the end of the
// file. A failed read stops the run with the system's message.
bool ReadTextLine(platform::Console& console, platform::LineReader& reader,
                  std::string_view file_name, std::string* line);

// Reads the next line of TMARK.CFG into `*line`; false at the end of the
// file. A line longer than any valid one stops the run with a
// configuration error that echoes its first characters; a failed read
// stops it with the system's message.
bool ReadConfigLine(platform::Console& console, platform::LineReader& reader, std::string* line);

// Like ReadTextLine, but keeps at most `keep` bytes of the line and drops
// the rest unread into memory, so that a file without line ends cannot
// take memory without bound.
bool ReadTextLineKeeping(platform::Console& console, platform::LineReader& reader,
                         std::string_view file_name, std::size_t keep, std::string* line);

// Reads the next line where the file must still hold one: at the end of the
// file the run stops with "Input past end of file". With `keep` set, at
// most that many bytes of the line are kept.
std::string ReadRequiredLine(platform::Console& console, platform::LineReader& reader,
                             std::string_view file_name,
                             std::optional<std::size_t> keep = std::nullopt);

}  // namespace generator
