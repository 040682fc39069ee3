/*
 * Drives one sort from input to output. sort_file sorts the input into the output or into merge
 * files, and merge_phase runs only when more than one run came back, merging those files into the
 * output. It works on the sort phase's counters, comparator and record buffer, handed over in a
 * MergeContext. After that come, in this order, any trailing fixed-length bytes, removal of the
 * work directory and, when a report level is set, the statistics report.
 */
#include "sort/sort_and_merge.h"

#include <cstdint>
#include <string>
#include <utility>

#include "sort/merge_phase.h"
#include "sort/merge_work_files.h"
#include "sort/messages.h"
#include "sort/output_writer.h"
#include "sort/statistics_report.h"

namespace sort {
namespace {

// Bytes that make no whole fixed-length record follow the sorted records
// as they were read, and the message stream says so.
void write_trailing_bytes(const std::string& bytes, platform::ByteFile& output,
                          Messages& messages, SortCounters& counters) {
  // Empty bytes start no writer and issue no message, so an input of whole records, such as
  // "bbbaaa" under /F3, leaves the message stream empty.
  if (bytes.empty()) return;
  OutputWriter writer(messages, counters);
  writer.start(output, OutputForm::kExternal);
  writer.put_bytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  writer.flush_output();
  messages.issue_message(MessageId::kTrailingBytesCarried,
                         {static_cast<std::int64_t>(bytes.size())});
}

}  // namespace

SortCounters sort_and_merge(SortParameters& parameters, Messages& messages,
                            platform::FileSystem& files, WorkFiles& work_files,
                            platform::Clock& clock, const SortIo& io,
                            const MemoryRequest& request) {
  SortedRuns sorted = sort_file(parameters, messages, files, work_files, clock, io, request);
  // The sort phase leaves either no runs (the single fill already went to the output) or two or
  // more, so one run does not occur here.
  const bool merging = sorted.runs.size() > 1;
  if (parameters.report_level == ReportLevel::kRunningStatus) {
    if (merging) {
      messages.issue_message(MessageId::kBeginMergePhase);
    } else {
      messages.issue_message(MessageId::kNoMergePhase);
    }
  }
  if (merging) {
    MergeContext context{parameters,     messages,       files,
                         work_files,     sorted.counters, sorted.compare,
                         sorted.record_buffer, std::move(sorted.runs), io.output};
    merge_phase(context);
  }
  // Written after any merge, so these bytes follow every sorted record, e.g. "bbbaaacc" under /F3
  // gives "aaabbbcc".
  write_trailing_bytes(sorted.trailing_bytes, io.output, messages, sorted.counters);
  work_files.remove();
  if (parameters.report_level != ReportLevel::kNone) {
    statistics_report(messages, sorted.counters, clock.MonotonicSeconds());
  }
  return sorted.counters;
}

}  // namespace sort
