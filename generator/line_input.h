// Reading text lines for the generator's stages.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/text_file.h"

namespace generator {

// Reads the next line of `file_name` into `*line`; false at the end of the
// file. A failed read stops the run with the system's message.
bool ReadTextLine(platform::Console& console, platform::LineReader& reader,
                  std::string_view file_name, std::string* line);

// Reads the next line where the file must still hold one: at the end of the
// file the run stops with "Input past end of file".
std::string ReadRequiredLine(platform::Console& console, platform::LineReader& reader,
                             std::string_view file_name);

}  // namespace generator
