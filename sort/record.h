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
#pragma once

#include <cstdint>

namespace sort {

// The byte that marks an inner line break or field delimiter in a record.
inline constexpr unsigned char kFieldMark = 1;
// The byte that ends a variable-length record in the buffer.
inline constexpr unsigned char kTerminatorByte = 0;

struct Record {
  unsigned char* bytes = nullptr;
  std::uint32_t length = 0;
};

}  // namespace sort
