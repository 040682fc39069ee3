/*
 * Turns the sort's counters into the closing statistics, one message per figure with signed
 * arguments. Two ratios are held as whole tenths and split into a whole part and one truncated
 * decimal: comparisons per record read, and records written per record read. The elapsed seconds
 * are split into minutes and seconds.
 */
#include "sort/statistics_report.h"

namespace sort {
namespace {

constexpr std::uint64_t kTenths = 10;
constexpr std::int64_t kSecondsPerMinute = 60;

std::int64_t signed_of(std::uint64_t value) { return static_cast<std::int64_t>(value); }

}  // namespace

std::uint64_t tenths_per_record(std::uint64_t numerator, std::uint64_t records) {
  if (records == 0) return 0;
  // Scaling by ten before dividing keeps one decimal in integer arithmetic. For example, 315,113
  // comparisons over 25,000 records give 3,151,130 / 25,000 = 126, which is shown as 12.6.
  return numerator * kTenths / records;
}

void statistics_report(Messages& messages, const SortCounters& counters, double now_seconds) {
  const std::uint64_t comparisons = counters.sort_comparisons + counters.merge_comparisons;
  const std::uint64_t per_record = tenths_per_record(comparisons, counters.records_read);
  const std::uint64_t passes = tenths_per_record(counters.records_written, counters.records_read);
  const double elapsed_seconds = now_seconds - counters.start_seconds;
  // The time is truncated to whole seconds, so 75.4 seconds gives 75, shown as 1:15. A clock
  // reading behind the start gives 0.
  const std::int64_t elapsed = elapsed_seconds > 0 ? static_cast<std::int64_t>(elapsed_seconds) : 0;

  messages.issue_message(MessageId::kBufferSpace, {signed_of(counters.buffer_size)});
  messages.issue_message(MessageId::kRecordsSorted, {signed_of(counters.records_read)});
  messages.issue_message(MessageId::kLongestRecord, {signed_of(counters.longest_record)});
  messages.issue_message(MessageId::kSortComparisons, {signed_of(counters.sort_comparisons)});
  messages.issue_message(MessageId::kMergeComparisons, {signed_of(counters.merge_comparisons)});
  messages.issue_message(MessageId::kTotalComparisons, {signed_of(comparisons)});
  messages.issue_message(MessageId::kComparisonsPerRecord,
                         {signed_of(per_record / kTenths), signed_of(per_record % kTenths)});
  messages.issue_message(MessageId::kMergeFilesCreated, {signed_of(counters.merge_files_created)});
  messages.issue_message(MessageId::kMergePasses, {signed_of(counters.merge_passes)});
  messages.issue_message(MessageId::kAveragePasses,
                         {signed_of(passes / kTenths), signed_of(passes % kTenths)});
  messages.issue_message(MessageId::kElapsedTime,
                         {elapsed / kSecondsPerMinute, elapsed % kSecondsPerMinute});
}

}  // namespace sort
