#include "generator/sort_handoff.h"

#include <memory>

#include "generator/generator_stop.h"
#include "generator/line_input.h"
#include "generator/listing_record.h"
#include "generator/progress_line.h"
#include "generator/system_failure.h"
#include "generator/work_files.h"
#include "platform/ending_signal.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view sorting_label = "Sorting Conference Records    : ";

// Exit codes of a shell whose command could not be run: found but not
// executable, and not found at all.
constexpr int exit_not_executable = 126;
constexpr int exit_not_found = 127;
// A shell reports a command killed by signal n as 128 + n; signal numbers
// go up to 64.
constexpr int exit_signal_base = 128;
constexpr int highest_signal = 64;

// Writes `transform` of every line of `from` into the new work file `to`.
template <typename Transform>
void CopyLines(platform::Platform& host, std::string_view from, std::string_view to,
               Transform transform) {
  std::unique_ptr<platform::ByteFile> input = OpenWorkFile(host, from);
  std::unique_ptr<platform::ByteFile> output = CreateWorkFile(host, to);
  platform::LineReader reader(*input);
  std::string line;
  while (ReadTextLine(host.console, reader, from, &line)) {
    StopIfFailed(host.console, platform::WriteLine(*output, transform(line)), to);
  }
  StopIfFailed(host.console, output->Close(), to);
  StopIfFailed(host.console, input->Close(), from);
}

void RunSort(platform::Platform& host, std::string_view command_line) {
  // The sort program writes to the same screen: what this program printed
  // must be out first.
  host.console.Flush();
  platform::ProcessResult result;
  StopIfFailed(host.console, host.processes.Run(command_line, &result), command_line);
  if (const std::optional<std::string> failure = SortFailureLine(result, command_line)) {
    ShowSystemFailure(host.console, *failure);
    if (result.signalled() && platform::IsEndingSignal(result.signal)) {
      // Ctrl-C (or a hang-up) reached the sort: the person ended the whole
      // run, which then leaves nothing behind, as at any other moment.
      DeleteWorkFiles(host);
      throw GeneratorStop{exit_signal_base + result.signal};
    }
    throw GeneratorStop{exit_sort_failure};
  }
}

void WriteListingRecords(GeneratorRun& run) {
  platform::Platform& host = run.platform;
  std::unique_ptr<platform::ByteFile> sorted = OpenWorkFile(host, tempx_file);
  std::unique_ptr<platform::ByteFile> thold = CreateWorkFile(host, thold_file);
  platform::LineReader reader(*sorted);
  platform::RecordFile records(*thold, listing_record_length);
  const RecordLayout layout{run.config.sort_mode != "A", run.config.number_side == "RIGHT"};
  for (int number = 1; number <= run.conference_line_count; ++number) {
    // The sort must hand back every line: one missing stops the run.
    const std::string line = ReadRequiredLine(host.console, reader, tempx_file);
    StopIfFailed(host.console,
                 records.Write(static_cast<std::uint32_t>(number), ListingRecord(line, layout)),
                 thold_file);
  }
  StopIfFailed(host.console, thold->Close(), thold_file);
  StopIfFailed(host.console, sorted->Close(), tempx_file);
}

}  // namespace

std::optional<std::string> SortFailureLine(const platform::ProcessResult& result,
                                           std::string_view command_line) {
  const int exit_code = result.exit_code;
  if (exit_code == 0 && !result.signalled()) return std::nullopt;
  std::string line;
  if (result.signalled()) {
    line = "Sort program stopped by signal " + std::to_string(result.signal);
  } else if (exit_code == exit_not_executable || exit_code == exit_not_found) {
    line = "Sort program could not be started";
  } else if (exit_code > exit_signal_base && exit_code <= exit_signal_base + highest_signal) {
    // The shell ran the sort program, which a signal ended.
    line = "Sort program stopped by signal " + std::to_string(exit_code - exit_signal_base);
  } else {
    line = "Sort program failed with exit code " + std::to_string(exit_code);
  }
  line += ": \"";
  line += command_line;
  line += '"';
  return line;
}

void SortConferenceRecords(GeneratorRun& run) {
  platform::Platform& host = run.platform;
  ProgressLine progress(host.console);
  progress.Begin(sorting_label);

  if (run.config.sort_mode == "A") {
    // The sort program makes tempx: registered before it starts, so that a
    // signal at any moment of the sort removes it too.
    host.interrupts.RemoveFileOnInterrupt(sorted_by_name_file);
    RunSort(host, sort_by_name_command);
  } else {
    CopyLines(host, temphold_file, confseq_file, RearrangedLine);
    RunSort(host, sort_by_number_command);
    CopyLines(host, confseq_file, tempx_file, RestoredLine);
  }
  WriteListingRecords(run);
  progress.Complete();
}

}  // namespace generator
