// Merge file layout: one sorted run of the sort phase on disk.
//
//   offset 0, 2 bytes: longest, the run's longest stored record length
//                      (65535 when longer), little-endian
//   offset 2, 4 bytes: count, the number of records, little-endian
//   offset 6:          every record as its stored length (4 bytes,
//                      little-endian) followed by its bytes in in-buffer
//                      form (terminator and field marks as in the buffer)
//
// The length prefix lets a record hold NUL bytes and be longer than the
// header's 16-bit longest field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sort {

inline constexpr std::size_t kMergeHeaderSize = 6;
inline constexpr std::size_t kMergeLengthPrefixSize = 4;
// The header's longest field saturates here.
inline constexpr std::uint64_t kMergeHeaderLongestLimit = 65535;

// One merge file as the sort phase wrote it, with its true figures.
struct MergeRun {
  int number;             // merge file number for work_file_name
  std::uint64_t longest;  // longest stored record length of the run
  std::uint64_t count;    // records in the file
};

struct MergeHeader {
  std::uint16_t longest;
  std::uint32_t count;
};

std::array<unsigned char, kMergeHeaderSize> encode_merge_header(std::uint64_t longest,
                                                                std::uint64_t count);
MergeHeader decode_merge_header(const unsigned char* bytes);

std::array<unsigned char, kMergeLengthPrefixSize> encode_record_length(std::uint32_t length);
std::uint32_t decode_record_length(const unsigned char* bytes);

}  // namespace sort
