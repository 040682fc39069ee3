// Statistics report: the closing figures of a sort with /S or /SV.
//
// Issues the buffer size, records, longest record, comparisons, merge files
// and passes, and the elapsed time through Messages, from the counters the
// sort and merge phases kept. The two ratios are shown to one decimal,
// truncated; with no record read both show 0.0.
#pragma once

#include <cstdint>

#include "sort/messages.h"
#include "sort/sort_counters.h"

namespace sort {

// `numerator` / `records` in tenths, truncated: 1,234 for 100 gives 123.
// 0 when there are no records.
std::uint64_t tenths_per_record(std::uint64_t numerator, std::uint64_t records);

// `now_seconds` is the monotonic clock at the end of the sort, against
// counters.start_seconds; an elapsed time below 0 shows as 0.
void statistics_report(Messages& messages, const SortCounters& counters, double now_seconds);

}  // namespace sort
