/*
 * Turns the extracted conference names into conference lines. For each number it reads that name
 * record from TEMP and looks for the first range holding the number; if there is one, it appends a
 * line with that range's code and type to TEMPHOLD. Both files must be open on the run before the
 * call. Each read, write and close goes through StopIfFailed, and both files are closed and
 * released at the end.
 */
#include "generator/conference_records.h"

#include <string>

#include "generator/board_files.h"
#include "generator/conference_line.h"
#include "generator/config_tables.h"
#include "generator/numeric_value.h"
#include "generator/progress_line.h"
#include "generator/record_format.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view kRecordsLabel = "Creating Conference Records   : ";

}  // namespace

// Bounds are compared by numeric value, so a range " 2" to "2X" holds only 2. The search stops at
// the first hit, so a number in two ranges goes to the earlier one.
const ConferenceRange* FirstMatchingRange(const RangeTable& ranges, std::int32_t number) {
  for (const ConferenceRange& range : ranges.entries) {
    if (NumericValue(range.low) <= number && number <= NumericValue(range.high)) return &range;
  }
  return nullptr;
}

void CreateConferenceRecords(GeneratorRun& run, std::int32_t extracted_count) {
  platform::Console& console = run.platform.console;
  ProgressLine progress(console);
  progress.Begin(kRecordsLabel);

  platform::RecordFile names(*run.temp, kConferenceNameLength);
  std::string name;
  for (std::int32_t number = 0; number < extracted_count; ++number) {
    // The test lets a number equal to kMaxConferences through; only larger numbers end the loop.
    if (number > kMaxConferences) break;
    // The countdown shows how many names are left, from extracted_count down to 1.
    progress.Show(extracted_count - number, /*line_end=*/true);
    // Records start at 1, so conference 0 is record 1.
    StopIfFailed(console, names.Read(static_cast<std::uint32_t>(number) + 1, &name), kTempFile);
    const ConferenceRange* range = FirstMatchingRange(run.ranges, number);
    if (range == nullptr) continue;
    const std::string line = ConferenceLine(range->code, name, range->type, std::to_string(number));
    StopIfFailed(console, platform::WriteLine(*run.temphold, line), kTempholdFile);
    ++run.conference_line_count;
  }

  StopIfFailed(console, run.temphold->Close(), kTempholdFile);
  run.temphold.reset();
  StopIfFailed(console, run.temp->Close(), kTempFile);
  run.temp.reset();
  progress.Complete();
}

}  // namespace generator
