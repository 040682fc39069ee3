// SortCounters: the figures that the sort and merge phases keep for the
// statistics report.
//
// All counts are 64 bits wide: a large input must never wrap them.
#pragma once

#include <cstdint>

namespace sort {

struct SortCounters {
  std::uint64_t buffer_size = 0;      // bytes of record buffer obtained
  std::uint64_t records_read = 0;     // records taken from the input
  std::uint64_t records_written = 0;  // records put to merge files and output
  std::uint64_t longest_record = 0;   // largest stored record length
  std::uint64_t sort_comparisons = 0;
  std::uint64_t merge_comparisons = 0;
  std::uint64_t merge_files_created = 0;  // highest merge file number used
  std::uint64_t merge_passes = 0;
  double start_seconds = 0;  // monotonic clock when the sort started
};

}  // namespace sort
