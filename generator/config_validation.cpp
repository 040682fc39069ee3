/*
 * Checks every line after the header. It creates the TEMPHOLD work file, reopens the configuration
 * file and skips the header_physical_lines that ReadConfigHeader counted, so ReadConfigHeader must
 * run first. Each remaining line is applied upper-cased, and the first failing line stops the run,
 * echoed upper-cased after the progress label. CONF= lines are written to TEMPHOLD and counted. A
 * missing required key is reported only after every line has passed and the progress line is
 * complete.
 */
#include "generator/config_validation.h"

#include "generator/board_files.h"
#include "generator/config_error.h"
#include "generator/config_keywords.h"
#include "generator/line_input.h"
#include "generator/progress_line.h"
#include "generator/run_files.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kValidationLabel = "Validating Configuration File : ";

// The header was read by ReadConfigHeader; the lines it took, comments
// before and between the header lines included, are skipped here.
void SkipHeaderLines(platform::Console& console, platform::LineReader& reader, int lines) {
  std::string ignored;
  for (int i = 0; i < lines; ++i) {
    // Stops quietly if the file is shorter than expected; the header read has already consumed
    // this many lines.
    if (!ReadConfigLine(console, reader, &ignored)) return;
  }
}

void WriteConferenceLine(GeneratorRun& run, const std::string& line) {
  ++run.conference_line_count;
  StopIfFailed(run.platform.console, platform::WriteLine(*run.temphold, line), kTempholdFile);
}

}  // namespace

void ValidateConfig(GeneratorRun& run) {
  platform::Console& console = run.platform.console;
  ProgressLine progress(console);
  progress.Begin(kValidationLabel);

  run.temphold = CreateWorkFile(run.platform, kTempholdFile);
  std::unique_ptr<platform::ByteFile> file = OpenInputFile(run.platform, kConfigFileName);
  platform::LineReader reader(*file, 0, platform::TextEnd::kEofMark);
  SkipHeaderLines(console, reader, run.header_physical_lines);

  ConfigBeingRead state{run.config, run.networks, run.ranges, {}};
  std::string line;
  while (ReadConfigLine(console, reader, &line)) {
    const std::string upper = UpperCaseAscii(line);
    const KeywordLineResult result = ApplyKeywordLine(upper, state);
    if (result.error) ConfigError(console, upper, *result.error);
    if (result.conference_line) WriteConferenceLine(run, *result.conference_line);
  }
  StopIfFailed(console, file->Close(), kConfigFileName);
  progress.Complete();

  if (const auto missing = FirstMissingKey(state.seen)) MissingKeyError(console, *missing);
}

}  // namespace generator
