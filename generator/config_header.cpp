/*
 * Reads the header of the configuration file, skipping lines that begin with ";" and taking the
 * first three others. The first is kept verbatim as the board name, and the list title is built
 * from it. The count of physical lines consumed, comments included, lets ValidateConfig reopen the
 * file and skip the same lines.
 */
#include "generator/config_header.h"

#include "generator/board_files.h"
#include "generator/config_error.h"
#include "generator/config_limits.h"
#include "generator/line_input.h"
#include "generator/run_files.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kListTitleSuffix = " Conference List (By Network)";

}  // namespace

bool IsHeaderComment(std::string_view line) { return line.starts_with(';'); }

void ReadConfigHeader(GeneratorRun& run) {
  platform::Console& console = run.platform.console;
  std::unique_ptr<platform::ByteFile> file = OpenInputFile(run.platform, kConfigFileName);
  platform::LineReader reader(*file, 0, platform::TextEnd::kEofMark);

  std::string last_line;
  int header_lines = 0;
  run.header_physical_lines = 0;
  while (header_lines < kConfigHeaderLines) {
    std::string line;
    if (!ReadConfigLine(console, reader, &line)) {
      // ConfigError throws, so the file is closed before it is called; last_line stays empty when
      // the file has no lines at all.
      StopIfFailed(console, file->Close(), kConfigFileName);
      ConfigError(console, last_line, ConfigErrorKind::kInvalidEntry);
    }
    last_line = line;
    ++run.header_physical_lines;
    if (IsHeaderComment(line)) continue;
    ++header_lines;
    if (header_lines == 1) run.config.board_name = line;
  }
  StopIfFailed(console, file->Close(), kConfigFileName);
  run.config.list_title = run.config.board_name + std::string(kListTitleSuffix);
}

}  // namespace generator
