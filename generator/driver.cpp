#include "generator/driver.h"

#include <new>

#include "generator/config_header.h"
#include "generator/config_validation.h"
#include "generator/extraction.h"
#include "generator/generator_run.h"
#include "generator/generator_stop.h"
#include "generator/not_found_screen.h"
#include "generator/screen_layout.h"
#include "generator/system_failure.h"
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

int RunStages(GeneratorRun& run) {
  StartUp(run);
  ValidateConfig(run);
  ExtractConferenceNames(run);
  // Record creation, sorting and the listing are not built yet: the run
  // ends here with its files closed, leaves the work files for the next
  // start-up to remove, claims no listing and reports an unfinished run.
  run.temphold.reset();
  run.temp.reset();
  run.platform.console.PrintLine(unfinished_run_note);
  return exit_unfinished_run;
}

int RunUntilEndOrStop(platform::Platform& platform) {
  SetColors(platform.console, normal_text);
  if (!platform.files.Exists(config_file_name)) {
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
  return exit_code;
}

}  // namespace generator
