// CreateConferenceRecords: every extracted conference that a NETCONF= range
// holds becomes one conference line of TEMPHOLD.
#pragma once

#include <cstdint>
#include <optional>

#include "generator/config_tables.h"
#include "generator/generator_run.h"
#include "generator/record_format.h"

namespace generator {

// The first range, in file order, whose numeric low and high hold
// `number`; nothing when no range does.
const ConferenceRange* FirstMatchingRange(const RangeTable& ranges, std::int32_t number);

// The record-creation stage. Reads the names of conferences 0 to
// `extracted_count` - 1 (at most kMaxConferences) from run.temp, appends a
// conference line to run.temphold for each one a range holds, counts them
// in run.conference_line_count, and closes both files.
void CreateConferenceRecords(GeneratorRun& run, std::int32_t extracted_count);

}  // namespace generator
