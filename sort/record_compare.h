// Record comparisons: the order of two records by the run's key fields.
//
// One comparison per record format walks the key fields in order of
// importance and applies each key's direction. Records whose keys are all
// equal compare 0; keeping their input order is the sort's and the merge's
// job (a stable sort, ties to the earlier input). Comparisons go by stored
// lengths, never by scanning for a 0: a record's end compares below every
// byte, so a NUL inside a record is ordinary data.
#pragma once

#include <cstdint>

#include "sort/record.h"
#include "sort/sort_parameters.h"

namespace sort {

// The record's bytes before its terminator (its whole length for a
// fixed-length record).
std::uint32_t content_length(const Record& record, const SortParameters& parameters);

// PlainLines: the whole record.
int compare_whole(const Record& a, const Record& b, const SortParameters& parameters);
// KeyedLines: keys by column.
int compare_columns(const Record& a, const Record& b, const SortParameters& parameters);
// MultiLine and Delimited: keys by field and column.
int compare_fields(const Record& a, const Record& b, const SortParameters& parameters);
// Notes in `record` where the fields of its first keys lie (MultiLine and
// Delimited), so that compare_fields need not search for them.
void find_key_fields(Record& record, const SortParameters& parameters);
// Notes in `record` the leading bytes of its first keys while they are in
// byte order (of the whole record for PlainLines); a missing key or one that
// collates otherwise ends them.
void find_key_prefix(Record& record, const SortParameters& parameters);
// FixedLength: keys by column inside the record.
int compare_fixed(const Record& a, const Record& b, const SortParameters& parameters);

// The run's comparison, chosen once by the record format. Counts each call
// into the counter given to count_into (none by default).
class RecordComparator {
 public:
  // `parameters` must outlive the comparator.
  explicit RecordComparator(const SortParameters& parameters);

  // Negative, 0 or positive when a sorts before, with or after b.
  int operator()(const Record& a, const Record& b) const {
    if (counter_ != nullptr) ++*counter_;
    if (a.prefix_count > 0 && b.prefix_count > 0) {
      if (a.key_prefixes[0] != b.key_prefixes[0]) {
        const int order = a.key_prefixes[0] < b.key_prefixes[0] ? -1 : 1;
        return prefix_ascending_[0] ? order : -order;
      }
      if (a.first_key_shape == b.first_key_shape && a.first_key_shape != kPartialKey &&
          a.prefix_count > 1 && b.prefix_count > 1 && a.key_prefixes[1] != b.key_prefixes[1]) {
        const int order = a.key_prefixes[1] < b.key_prefixes[1] ? -1 : 1;
        return prefix_ascending_[1] ? order : -order;
      }
    }
    return compare_(a, b, parameters_);
  }

  // Readies a record just taken for cheaper comparisons; the record's
  // bytes must not change afterwards.
  void prepare(Record& record) const {
    if (has_fields_) find_key_fields(record, parameters_);
    find_key_prefix(record, parameters_);
  }

  // nullptr stops the counting.
  void count_into(std::uint64_t* counter) { counter_ = counter; }

 private:
  using Compare = int (*)(const Record&, const Record&, const SortParameters&);
  const SortParameters& parameters_;
  Compare compare_;
  bool has_fields_;
  bool prefix_ascending_[kCachedKeyFields];  // the first keys' directions
  std::uint64_t* counter_ = nullptr;
};

}  // namespace sort
