#include "generator/sort_handoff.h"

#include <memory>
#include <vector>

#include "generator/board_files.h"
#include "generator/control_characters.h"
#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "generator/line_input.h"
#include "generator/listing_record.h"
#include "generator/progress_line.h"
#include "generator/record_format.h"
#include "generator/run_files.h"
#include "generator/system_failure.h"
#include "platform/ending_signal.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kSortingLabel = "Sorting Conference Records    : ";

// Exit codes of a shell whose command could not be run: found but not
// executable, and not found at all.
constexpr int kExitNotExecutable = 126;
constexpr int kExitNotFound = 127;
// A shell reports a command killed by signal n as 128 + n; signal numbers
// go up to 64.
constexpr int kExitSignalBase = 128;
constexpr int kHighestSignal = 64;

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

void ShowSortMessages(platform::Console& console, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (console.Cursor().column != 1) console.Print("\n");
  for (const std::string& line : lines) console.PrintLine(line);
}

// Runs the sort and returns the message lines it wrote, if they were
// captured. On a terminal the sort writes to the screen itself, as it
// always did; elsewhere (a log, a pipe) its messages are read here and put
// on lines of their own below the sorting line, so that the transcript
// reads like the final screen instead of mixing into the sorting line.
std::vector<std::string> RunSort(platform::Platform& host, std::string_view command_line) {
  // The sort program writes to the same screen: what this program printed
  // must be out first.
  host.console.Flush();
  const platform::ChildOutput output = host.streams.IsCharacterDevice(platform::StreamId::kOutput)
                                           ? platform::ChildOutput::kShared
                                           : platform::ChildOutput::kCaptured;
  platform::ProcessResult result;
  StopIfFailed(host.console, host.processes.Run(command_line, output, &result), command_line);
  const std::vector<std::string> messages = SortMessageLines(result.output);
  if (const std::optional<std::string> failure = SortFailureLine(result, command_line)) {
    ShowSortMessages(host.console, messages);
    ShowSystemFailure(host.console, *failure);
    if (result.signalled() && platform::IsEndingSignal(result.signal)) {
      // Ctrl-C (or a hang-up) reached the sort: the person ended the whole
      // run, which then leaves nothing behind, as at any other moment.
      DeleteWorkFiles(host);
      throw GeneratorStop{kExitSignalBase + result.signal};
    }
    throw GeneratorStop{kExitSortFailure};
  }
  return messages;
}

void WriteListingRecords(GeneratorRun& run) {
  platform::Platform& host = run.platform;
  std::unique_ptr<platform::ByteFile> sorted = OpenWorkFile(host, kTempxFile);
  std::unique_ptr<platform::ByteFile> thold = CreateWorkFile(host, kTholdFile);
  platform::LineReader reader(*sorted);
  platform::RecordFile records(*thold, kListingRecordLength);
  const RecordLayout layout{run.config.sort_order == SortOrder::kByNumber,
                            run.config.number_side == NumberSide::kRight};
  for (int number = 1; number <= run.conference_line_count; ++number) {
    // The sort must hand back every line: one missing stops the run.
    const std::string line = ReadRequiredLine(host.console, reader, kTempxFile);
    StopIfFailed(host.console,
                 records.Write(static_cast<std::uint32_t>(number), ListingRecord(line, layout)),
                 kTholdFile);
  }
  StopIfFailed(host.console, thold->Close(), kTholdFile);
  StopIfFailed(host.console, sorted->Close(), kTempxFile);
}

}  // namespace

std::vector<std::string> SortMessageLines(std::string_view output) {
  std::vector<std::string> lines;
  std::string line;
  auto end_line = [&]() {
    if (line.find_first_not_of(' ') != std::string::npos) {
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    line.clear();
  };
  for (char c : output) {
    if (c == '\n' || c == '\r') {
      end_line();
    } else {
      line += ShownCharacter(c);
    }
  }
  end_line();
  return lines;
}

std::optional<std::string> SortFailureLine(const platform::ProcessResult& result,
                                           std::string_view command_line) {
  const int exit_code = result.exit_code;
  if (exit_code == 0 && !result.signalled()) return std::nullopt;
  std::string line;
  if (result.signalled()) {
    line = "Sort program stopped by signal " + std::to_string(result.signal);
  } else if (exit_code == kExitNotExecutable || exit_code == kExitNotFound) {
    line = "Sort program could not be started";
  } else if (exit_code > kExitSignalBase && exit_code <= kExitSignalBase + kHighestSignal) {
    // The shell ran the sort program, which a signal ended.
    line = "Sort program stopped by signal " + std::to_string(exit_code - kExitSignalBase);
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
  progress.Begin(kSortingLabel);

  std::vector<std::string> messages;
  if (run.config.sort_order == SortOrder::kByName) {
    // The sort program makes tempx: registered before it starts, so that a
    // signal at any moment of the sort removes it too.
    host.interrupts.RemoveFileOnInterrupt(kSortedByNameFile);
    messages = RunSort(host, kSortByNameCommand);
  } else {
    CopyLines(host, kTempholdFile, kConfseqFile, RearrangedLine);
    messages = RunSort(host, kSortByNumberCommand);
    CopyLines(host, kConfseqFile, kTempxFile, RestoredLine);
  }
  WriteListingRecords(run);
  progress.Complete();
  ShowSortMessages(host.console, messages);
}

}  // namespace generator
