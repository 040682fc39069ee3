// Record: one record of a fill as it lies in the record buffer.
//
// The in-buffer form of a variable-length record is its bytes, then a 0 in
// place of the newline's first character, then the newline's second
// character when the newline has two. Inner line breaks (multi-line
// records) and field delimiters (delimited records) have their first
// character replaced by kFieldMark. A fixed-length record is its bytes as
// read, with no terminator.
//
// `length` is the stored length: every byte of the in-buffer form. Records
// carry it so that a NUL inside a record is data, not an end.
//
// A record may also carry what was found out once when it was taken
// (RecordComparator::prepare): where the fields of the first keys lie, so
// that comparisons need not look for field marks again, and the first key's
// leading bytes as a number. A record without them compares all the same.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sort {

// The byte that marks an inner line break or field delimiter in a record.
inline constexpr unsigned char kFieldMark = 1;
// The byte that ends a variable-length record in the buffer.
inline constexpr unsigned char kTerminatorByte = 0;

// Keys whose field a record keeps: the common cases have one or two keys;
// each takes 8 bytes of every entry.
inline constexpr std::size_t kCachedKeyFields = 2;
// A first key longer than its prefix.
inline constexpr std::uint8_t kPartialKey = 0xFF;
// The start of a key's field that is not in the record.
inline constexpr std::uint32_t kNoField = UINT32_MAX;

// One key's field: [start, end), end at a field mark or the record's
// content end; start is kNoField when the record has too few fields.
struct FieldSpan {
  std::uint32_t start = kNoField;
  std::uint32_t end = 0;
};

struct Record {
  Record() = default;
  Record(unsigned char* record_bytes, std::uint32_t stored_length)
      : bytes(record_bytes), length(stored_length) {}

  unsigned char* bytes = nullptr;
  std::uint32_t length = 0;
  // How many of key_fields hold the fields of the first keys.
  std::uint16_t cached_keys = 0;
  // How many of key_prefixes hold the first bytes of the first keys.
  std::uint8_t prefix_count = 0;
  // The first key's compared length and how it ends when the prefix holds
  // all of it (kPartialKey otherwise): two records with equal first
  // prefixes and equal shapes have equal first keys.
  std::uint8_t first_key_shape = kPartialKey;
  FieldSpan key_fields[kCachedKeyFields];
  // Up to 8 leading bytes of each of the first keys (of the whole record
  // without keys), first byte highest, zeros after the key's end: two
  // records whose prefixes differ are in that order by that key.
  std::uint64_t key_prefixes[kCachedKeyFields] = {};
};

}  // namespace sort
