#include "generator/conference_records.h"

#include <string>

#include "generator/conference_line.h"
#include "generator/numeric_value.h"
#include "generator/progress_line.h"
#include "generator/system_failure.h"
#include "platform/text_file.h"

namespace generator {

namespace {

constexpr std::string_view records_label = "Creating Conference Records   : ";

}  // namespace

const ConferenceRange* FirstMatchingRange(const RangeTable& ranges, std::int32_t number) {
  for (const ConferenceRange& range : ranges.entries) {
    if (NumericValue(range.low) <= number && number <= NumericValue(range.high)) return &range;
  }
  return nullptr;
}

void CreateConferenceRecords(GeneratorRun& run, std::int32_t extracted_count) {
  platform::Console& console = run.platform.console;
  ProgressLine progress(console);
  progress.Begin(records_label);

  platform::RecordFile names(*run.temp, conference_name_length);
  std::string name;
  for (std::int32_t number = 0; number < extracted_count; ++number) {
    if (number > max_conferences) break;
    progress.Show(extracted_count - number, /*line_end=*/true);
    StopIfFailed(console, names.Read(static_cast<std::uint32_t>(number) + 1, &name), temp_file);
    const ConferenceRange* range = FirstMatchingRange(run.ranges, number);
    if (range == nullptr) continue;
    const std::string line = ConferenceLine(range->code, name, range->type, std::to_string(number));
    StopIfFailed(console, platform::WriteLine(*run.temphold, line), temphold_file);
    ++run.conference_line_count;
  }

  StopIfFailed(console, run.temphold->Close(), temphold_file);
  run.temphold.reset();
  StopIfFailed(console, run.temp->Close(), temp_file);
  run.temp.reset();
  progress.Complete();
}

}  // namespace generator
