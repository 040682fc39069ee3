/*
 * Carries out the sort phase. SortPhase sizes the record buffer and entry limit once, then reads
 * the input fill by fill, stable-sorts each fill's entries and writes them as one run. Its
 * counters, comparator, writer, buffer and run list are shared by all fills. run moves the runs
 * and the buffer out, so each SortPhase is run once. work_area_size and plan_memory hold the
 * memory arithmetic that size_memory applies.
 */
#include "sort/sort_phase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "sort/merge_work_files.h"
#include "sort/messages.h"
#include "sort/output_writer.h"
#include "sort/record.h"
#include "sort/record_reader.h"

namespace sort {
namespace {

// The record buffer: the request, lowered step by step while memory is
// refused. Returns the size obtained, 0 when nothing could be had.
std::size_t allocate_record_buffer(std::size_t request, RecordBuffer& buffer) {
  // std::min keeps the last step from passing zero, so the loop ends at 0 instead of wrapping; a
  // request of 0 tries nothing and returns 0.
  for (std::size_t size = request; size > 0; size -= std::min(size, kRecordBufferRequestStep)) {
    if (buffer.allocate(size)) return size;
  }
  return 0;
}

class SortPhase {
 public:
  SortPhase(SortParameters& parameters, Messages& messages, platform::FileSystem& files,
            WorkFiles& work_files, platform::Clock& clock, const SortIo& io)
      : parameters_(parameters), messages_(messages), files_(files), work_files_(work_files),
        clock_(clock), io_(io), compare_(parameters), writer_(messages, counters_) {}

  SortedRuns run(const MemoryRequest& request);

 private:
  void size_memory(const MemoryRequest& request);
  void write_run(const std::vector<Record>& entries, bool last_fill, std::uint64_t longest);
  void status(NoteId id, std::initializer_list<MessageArg> args = {}) {
    if (parameters_.report_level == ReportLevel::kRunningStatus) messages_.issue_message(id, args);
  }

  SortParameters& parameters_;
  Messages& messages_;
  platform::FileSystem& files_;
  WorkFiles& work_files_;
  platform::Clock& clock_;
  SortIo io_;
  SortCounters counters_;
  RecordComparator compare_;
  OutputWriter writer_;
  RecordBuffer record_buffer_;
  std::size_t entry_limit_ = 0;
  std::vector<MergeRun> runs_;
};

void SortPhase::size_memory(const MemoryRequest& request) {
  const std::size_t work_area = work_area_size(request.largest_free);
  // A work area of 0 (a largest free block of 15 bytes or less) is fatal before any record buffer
  // is sought.
  if (work_area == 0) messages_.issue_fatal_message(MessageId::kBufferAllocation);
  const std::size_t obtained = allocate_record_buffer(request.record_buffer, record_buffer_);
  const std::optional<MemoryLayout> layout = plan_memory(work_area, obtained);
  if (!layout) messages_.issue_fatal_message(MessageId::kInsufficientMemory);
  // The small layout puts its own, smaller size into the record buffer; in the normal layout
  // buffer_size is simply the size obtained.
  if (layout->small && !record_buffer_.allocate(layout->buffer_size)) {
    messages_.issue_fatal_message(MessageId::kBufferAllocation);
  }
  entry_limit_ = layout->entry_limit;
  counters_.buffer_size = layout->buffer_size;
}

void SortPhase::write_run(const std::vector<Record>& entries, bool last_fill,
                          std::uint64_t longest) {
  const auto count = static_cast<std::int64_t>(entries.size());
  std::unique_ptr<platform::ByteFile> merge_file;
  // Only a last fill with no merge file before it goes straight to the output. Once an earlier
  // fill has gone to merge file 1, every later fill, the last included, becomes a merge file too.
  if (last_fill && runs_.empty()) {
    status(MessageId::kSortingRecordsTo, {count});
    status(MessageId::kToFinalOutput);
    writer_.start(io_.output, OutputForm::kExternal);
  } else {
    // Merge file numbers start at 1 and follow the fills, so runs_ stays in input order.
    const int number = static_cast<int>(runs_.size()) + 1;
    const std::string path = work_files_.work_file_name(number);
    if (!files_.Open(path, platform::OpenMode::kCreate, &merge_file).ok()) {
      messages_.issue_fatal_message(MessageId::kCannotCreateOutput, {std::string_view(path)});
    }
    writer_.start(*merge_file, OutputForm::kMergeFile);
    const auto header = encode_merge_header(longest, entries.size());
    writer_.put_bytes(header.data(), header.size());
    runs_.push_back(MergeRun{number, longest, entries.size()});
    status(MessageId::kSortingRecordsTo, {count});
    status(MessageId::kToMergeFile, {static_cast<std::int64_t>(number)});
  }
  for (const Record& record : entries) writer_.put_record(record);
  // A merge file is owned here and closed; the final output belongs to the caller and is only
  // flushed.
  if (merge_file) {
    writer_.close_output();
  } else {
    writer_.flush_output();
  }
}

SortedRuns SortPhase::run(const MemoryRequest& request) {
  const bool report = parameters_.report_level != ReportLevel::kNone;
  if (report) {
    // Comparisons are counted only when a report will show them.
    compare_.count_into(&counters_.sort_comparisons);
    counters_.start_seconds = clock_.MonotonicSeconds();
    status(MessageId::kBeginSortPhase);
  }
  size_memory(request);

  RecordReader reader(parameters_, messages_, io_.input);
  std::vector<Record> entries;
  entries.reserve(entry_limit_);
  const auto before = [this](const Record& a, const Record& b) { return compare_(a, b) < 0; };
  FillStatus fill = FillStatus::kMoreInput;
  while (fill == FillStatus::kMoreInput) {
    // records_read adds each fill's entry count. The loop always runs once, so an empty input
    // still writes one empty run to the output.
    fill = reader.fill_buffer(record_buffer_, &entries, entry_limit_);
    counters_.records_read += entries.size();
    for (Record& record : entries) compare_.prepare(record);
    // Stable, so that records with equal keys keep their input order, and
    // O(n log n) whatever the input's order.
    std::stable_sort(entries.begin(), entries.end(), before);
    // The fill's longest record feeds both the overall maximum for the report and this run's merge
    // header.
    counters_.longest_record = std::max(counters_.longest_record, reader.longest_in_fill());
    write_run(entries, fill == FillStatus::kInputEnded, reader.longest_in_fill());
  }

  counters_.merge_files_created = runs_.size();
  // The counter lives in this phase; the merge phase sets its own.
  compare_.count_into(nullptr);
  // The record buffer is moved out for the merge phase to reuse; the comparator goes with it, no
  // longer counting.
  return SortedRuns{counters_, std::move(runs_), reader.trailing_bytes(),
                    std::move(record_buffer_), compare_};
}

}  // namespace

std::size_t work_area_size(std::size_t largest_free) {
  if (largest_free <= kWorkAreaHeadroom) return 0;
  // Example: 60,000 less 15 is 59,985, rounded down to even gives 59,984.
  return (largest_free - kWorkAreaHeadroom) & ~static_cast<std::size_t>(1);
}

std::optional<MemoryLayout> plan_memory(std::size_t work_area, std::size_t obtained) {
  // The normal layout needs a nonzero buffer of at least half the work area and a work area above
  // the output reserve. For 59,984 the entry limit is (59,984 − 8,192) / 4 = 12,948; an obtained
  // buffer of 29,992 still qualifies, but 29,991 does not.
  if (obtained > 0 && obtained >= work_area / 2 && work_area > kOutputReserve) {
    return MemoryLayout{obtained, (work_area - kOutputReserve) / kDesignEntrySize, false};
  }
  if (work_area < kSmallLayoutMinimumWorkArea) return std::nullopt;
  // Small layout: the buffer is the work area less 8,192 shared and 2 spare bytes (51,790 for
  // 59,984), and the entry limit is (8,192 − 4,096) / 4 = 1,024.
  return MemoryLayout{work_area - kSmallLayoutShared - kSmallLayoutSpare,
                      (kSmallLayoutShared - kSmallOutputReserve) / kDesignEntrySize, true};
}

SortedRuns sort_file(SortParameters& parameters, Messages& messages,
                     platform::FileSystem& files, WorkFiles& work_files,
                     platform::Clock& clock, const SortIo& io,
                     const MemoryRequest& request) {
  SortPhase phase(parameters, messages, files, work_files, clock, io);
  return phase.run(request);
}

}  // namespace sort
