// Record: one record of a fill as it lies in the record buffer.
//
// A variable-length record lies as it was read: its bytes, then its
// newline sequence (added when the input's last record had none). Field
// breaks (the delimiter, or the line ends of multi-line records) are never
// marked in the bytes: they are found by looking for the delimiter, so
// every byte value is data and comes out as it went in. A fixed-length
// record is its bytes as read.
//
// `length` is the stored length: the bytes and the newline sequence.
// Records carry it so that no byte inside a record is taken for its end.
//
// A record may also carry what was found out once when it was taken
// (RecordComparator::prepare): where the fields of the first keys lie, so
// that comparisons need not look for field breaks again, and the first
// key's leading bytes as a number. A record without them compares all the
// same.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sort {

// Keys whose field a record keeps: the common cases have one or two keys;
// each takes 8 bytes of every entry.
inline constexpr std::size_t kCachedKeyFields = 2;
// A first key longer than its prefix.
inline constexpr std::uint8_t kPartialKey = 0xFF;
// The start of a key's field that is not in the record.
inline constexpr std::uint32_t kNoField = UINT32_MAX;

// One key's field: [start, end), end at a field break or the record's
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
