// Sort phase: sort_file, the sort engine's driver.
//
// Sizes the record buffer and the entry limit, fills the buffer with
// records, sorts each fill's entries and writes the sorted run straight to
// the final output when the whole input fitted into one fill, otherwise to
// a new merge file (sort/merge_file.h); two or more merge files are then
// merged (sort/merge_phase.h). Records whose keys are equal keep their
// input order. Every failure ends the program through its message.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "sort/memory_budget.h"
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

// Sorts `io.input` into `io.output` and returns the run's counters (with
// report_level above 0 the statistics report has been issued). The work
// directory is gone when it returns.
SortCounters sort_file(SortParameters& parameters, Messages& messages,
                       platform::FileSystem& files, WorkFiles& work_files,
                       platform::Clock& clock, const SortIo& io,
                       const MemoryRequest& request = {});

}  // namespace sort
