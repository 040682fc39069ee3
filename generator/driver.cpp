#include "generator/driver.h"

#include <new>

#include "generator/closing_screen.h"
#include "generator/conference_records.h"
#include "generator/config_error.h"
#include "generator/config_header.h"
#include "generator/config_validation.h"
#include "generator/extraction.h"
#include "generator/generator_run.h"
#include "generator/generator_stop.h"
#include "generator/listing_writer.h"
#include "generator/not_found_screen.h"
#include "generator/output_names.h"
#include "generator/screen_layout.h"
#include "generator/system_failure.h"
#include "generator/sort_handoff.h"
#include "generator/title_screen.h"
#include "generator/work_files.h"

namespace generator {

namespace {

void StartUp(GeneratorRun& run) {
  platform::Console& console = run.platform.console;
  console.Clear();
  ReadConfigHeader(run);
  console.Clear();
  PaintTitleBlock(console);
  DeleteWorkFiles(run.platform);
  PaintRuleLine(console);
}

// The listing's names are known once the configuration is read; one that
// cannot be used stops the run before any of the listing is written.
void CheckListingNames(GeneratorRun& run) {
  if (const std::optional<std::string> line = FirstBadListingName(run.config, run.networks)) {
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
  const platform::Status status = files.Identify(config_file_name, &identity);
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
  return exit_success;
}

int RunUntilEndOrStop(platform::Platform& platform) {
  SetColors(platform.console, normal_text);
  if (!ConfigFilePresent(platform.files)) {
    ShowConfigNotFound(platform.console);
    return exit_config_missing;
  }
  try {
    GeneratorRun run(platform);
    return RunStages(run);
  } catch (const GeneratorStop& stop) {
    return stop.exit_code;
  } catch (const std::bad_alloc&) {
    // A line too long to hold: the open files were closed on the way out.
    ShowSystemFailure(platform.console,
                      SystemFailureLine(platform::Status(platform::StatusCode::kOutOfMemory, "")));
    return exit_system_failure;
  }
}

}  // namespace

int RunGenerator(platform::Platform& platform) {
  const int exit_code = RunUntilEndOrStop(platform);
  platform.console.Flush();
  // A closed pipe or a full disk took the screen: the run must not look
  // like one that was seen through. Standard error may still reach a person.
  if (const platform::Status output = platform.console.OutputStatus(); !output.ok()) {
    (void)platform.streams.Get(platform::StreamId::kError)
        .Write("TIDEMARK: " + output.message() + "\n");
    if (exit_code == exit_success) return exit_system_failure;
  }
  return exit_code;
}

}  // namespace generator
