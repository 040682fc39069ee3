#include "generator/driver.h"

#include <new>

#include "generator/board_files.h"
#include "generator/check_report.h"
#include "generator/closing_screen.h"
#include "generator/command_line.h"
#include "generator/conference_records.h"
#include "generator/config_error.h"
#include "generator/config_header.h"
#include "generator/config_validation.h"
#include "generator/exit_codes.h"
#include "generator/extraction.h"
#include "generator/generator_run.h"
#include "generator/generator_stop.h"
#include "generator/listing_writer.h"
#include "generator/not_found_screen.h"
#include "generator/output_names.h"
#include "generator/run_files.h"
#include "generator/screen_layout.h"
#include "generator/sort_handoff.h"
#include "generator/system_failure.h"
#include "generator/title_screen.h"

namespace generator {

namespace {

constexpr std::string_view kBoardBusyText =
    "Another TIDEMARK run holds this board (TMARK.LCK): nothing was changed";

void StartUp(GeneratorRun& run) {
  platform::Console& console = run.platform.console;
  console.Clear();
  ReadConfigHeader(run);
  console.Clear();
  PaintTitleBlock(console);
  run.makes_work_files = true;
  DeleteWorkFiles(run.platform);
  PaintRuleLine(console);
}

// The listing's names are known once the configuration is read; one that
// cannot be used stops the run before any of the listing is written.
void CheckListingNames(GeneratorRun& run) {
  if (const std::optional<std::string> line = FirstBadListingName(run.config, run.networks, run.platform.files)) {
    ConfigError(run.platform.console, *line, ConfigErrorKind::kBadFileName);
  }
}

// Every file is written, closed and in place when the closing bar shows.
void Close(GeneratorRun& run) {
  ShowClosing(run.platform.console, run.config.output_file);
  DeleteWorkFiles(run.platform);
}

// Only a name that leads nowhere is "Not Found": a directory or a loop of
// links under the name is reported with its true reason when it is read.
bool ConfigFilePresent(platform::FileSystem& files) {
  platform::FileIdentity identity;
  const platform::Status status = files.Identify(kConfigFileName, &identity);
  return status.code() != platform::StatusCode::kFileNotFound &&
         status.code() != platform::StatusCode::kPathNotFound;
}

int RunStages(GeneratorRun& run) {
  StartUp(run);
  ValidateConfig(run);
  CheckListingNames(run);
  const std::int32_t extracted_count = ExtractConferenceNames(run);
  CreateConferenceRecords(run, extracted_count);
  SortConferenceRecords(run);
  CreateConferenceListing(run);
  Close(run);
  return kExitSuccess;
}

// One run per board: the lock is taken before any work file is touched,
// and a second run stops here with nothing changed.
std::optional<int> StopUnlessBoardLocked(platform::Platform& platform,
                                         std::unique_ptr<platform::FileLock>* lock) {
  const platform::Status status =
      platform.files.TryLock(kLockFileName, platform::LockTarget::kCreateFile, lock);
  if (status.ok()) return std::nullopt;
  if (status.code() == platform::StatusCode::kLocked) {
    ShowSystemFailure(platform.console, kBoardBusyText);
    return kExitBoardBusy;
  }
  ShowSystemFailure(platform.console, SystemFailureLine(status, kLockFileName));
  return kExitSystemFailure;
}

int RunUntilEndOrStop(platform::Platform& platform) {
  SetColors(platform.console, kNormalText);
  if (!ConfigFilePresent(platform.files)) {
    ShowConfigNotFound(platform.console);
    return kExitConfigMissing;
  }
  std::unique_ptr<platform::FileLock> lock;
  if (const std::optional<int> busy = StopUnlessBoardLocked(platform, &lock)) return *busy;
  GeneratorRun run(platform);
  // Every end of a run takes its work files with it; the previous listing
  // stays as it was. A stop before the start-up clean-up made none.
  auto remove_work_files = [&run]() {
    run.temphold.reset();
    run.temp.reset();
    if (run.makes_work_files) DeleteWorkFilesQuietly(run.platform);
  };
  try {
    return RunStages(run);
  } catch (const GeneratorStop& stop) {
    remove_work_files();
    return stop.exit_code;
  } catch (const std::bad_alloc&) {
    ShowSystemFailure(platform.console,
                      SystemFailureLine(platform::Status(platform::StatusCode::kOutOfMemory, "")));
    remove_work_files();
    return kExitSystemFailure;
  }
}

void WriteTo(platform::Platform& platform, platform::StreamId stream, std::string_view text) {
  // Nothing is left to tell a person who cannot see this.
  (void)platform.streams.Get(stream).Write(text);
}

}  // namespace

int RunTidemark(platform::Platform& platform, const std::vector<std::string>& arguments) {
  switch (ParseCommandLine(arguments)) {
    case Invocation::kRun:
      return RunGenerator(platform);
    case Invocation::kCheck:
      return RunCheck(platform);
    case Invocation::kHelp:
      WriteTo(platform, platform::StreamId::kOutput, HelpText());
      return kExitSuccess;
    case Invocation::kVersion:
      WriteTo(platform, platform::StreamId::kOutput, VersionText());
      return kExitSuccess;
    case Invocation::kUsageError:
      break;
  }
  WriteTo(platform, platform::StreamId::kError, UsageErrorText(FirstUnexpectedArgument(arguments)));
  return kExitUsageError;
}

int RunGenerator(platform::Platform& platform) {
  const int exit_code = RunUntilEndOrStop(platform);
  platform.console.Flush();
  // A closed pipe or a full disk took the screen: the run must not look
  // like one that was seen through. Standard error may still reach a person.
  if (const platform::Status output = platform.console.OutputStatus(); !output.ok()) {
    (void)platform.streams.Get(platform::StreamId::kError)
        .Write("TIDEMARK: " + output.message() + "\n");
    if (exit_code == kExitSuccess) return kExitSystemFailure;
  }
  return exit_code;
}

}  // namespace generator
