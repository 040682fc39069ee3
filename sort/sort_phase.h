// Sort phase: sort_file, the first stage of a sort.
//
// Sizes the record buffer and the entry limit, fills the buffer with
// records, sorts each fill's entries and writes the sorted run straight to
// the final output when the whole input fitted into one fill, otherwise to
// a new merge file (sort/merge_file.h), which the merge phase then merges
// (sort/merge_phase.h; sort/sort_and_merge.h runs the stages in order).
// Records whose keys are equal keep their input order. Every failure ends
// the program through its fatal message.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "sort/memory_budget.h"
#include "sort/merge_file.h"
#include "sort/record_buffer.h"
#include "sort/record_compare.h"
#include "sort/sort_counters.h"
#include "sort/sort_parameters.h"

namespace sort {

class Messages;
class WorkFiles;

// The work area is the largest free block of the default data area less
// this many bytes, rounded down to an even size.
inline constexpr std::size_t kWorkAreaHeadroom = 15;
// Entries of the design take 4 bytes of the work area each; the entry
// limit is counted in them, whatever an entry takes here.
inline constexpr std::size_t kDesignEntrySize = 4;
// Work area kept for the output buffer in the normal layout.
inline constexpr std::size_t kOutputReserve = 8'192;
// In the small-memory layout, entries and output share this many bytes at
// the start of the work area; the rest of it becomes the record buffer.
inline constexpr std::size_t kSmallLayoutShared = 8'192;
inline constexpr std::size_t kSmallOutputReserve = 4'096;
// Spare bytes the design keeps after the record buffer in the small layout.
inline constexpr std::size_t kSmallLayoutSpare = 2;
// Below this work area the small-memory layout cannot work.
inline constexpr std::size_t kSmallLayoutMinimumWorkArea = 16'384;

struct MemoryLayout {
  std::size_t buffer_size = 0;  // record buffer bytes, spare excluded
  std::size_t entry_limit = 0;  // records one fill can hold
  bool small = false;           // the record buffer lies in the work area
};

// The work area of the design for a largest free block of `largest_free`.
std::size_t work_area_size(std::size_t largest_free);

// The layout for a work area of `work_area` bytes and a record buffer of
// `obtained` bytes (0 when none could be had); nothing when even the
// small-memory layout cannot work.
std::optional<MemoryLayout> plan_memory(std::size_t work_area, std::size_t obtained);

// What sort_file asks of memory; tests lower the record buffer request to
// reach the small-memory layout or many fills with little data.
struct MemoryRequest {
  std::size_t record_buffer = kRecordBufferRequest;
  std::size_t largest_free = kDefaultDataAreaLargestFree;
};

struct SortIo {
  platform::ByteFile& input;
  platform::ByteFile& output;  // the final output; flushed, not closed
};

// What the sort phase leaves for the merge phase and the report.
struct SortedRuns {
  SortCounters counters;
  // The merge files in input order: none when the whole input fitted into
  // one fill and went straight to the output, else two or more.
  std::vector<MergeRun> runs;
  // Bytes after the last whole fixed-length record, still to be written
  // after the sorted records.
  std::string trailing_bytes;
  RecordBuffer record_buffer;  // for the merge phase to share among its inputs
  RecordComparator compare;    // as the sort phase set it up; counting nothing
};

// Sorts `io.input` into `io.output`, or into merge files named by
// `work_files`, and returns what the merge phase and the statistics report
// need. With a report level the running status is issued and the sort
// phase's comparisons are counted.
SortedRuns sort_file(SortParameters& parameters, Messages& messages,
                     platform::FileSystem& files, WorkFiles& work_files,
                     platform::Clock& clock, const SortIo& io,
                     const MemoryRequest& request = {});

}  // namespace sort
