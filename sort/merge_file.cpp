/*
 * Converts merge file headers and record length prefixes to and from bytes in little-endian order,
 * whatever the host's byte order. Encoding writes the 2-byte longest field, saturated at its
 * limit, and the 4-byte count into a fixed array; decoding reads the same offsets back.
 */
#include "sort/merge_file.h"

#include <algorithm>

namespace sort {
namespace {

// Writes the low N bytes of value, lowest first: 0x1234 with N = 2 gives 0x34, 0x12.
template <std::size_t N>
void put_little_endian(std::uint64_t value, unsigned char* out) {
  for (std::size_t i = 0; i < N; ++i) {
    out[i] = static_cast<unsigned char>(value >> (8 * i));
  }
}

template <std::size_t N>
std::uint64_t get_little_endian(const unsigned char* in) {
  std::uint64_t value = 0;
  // Reads from the last byte down, shifting each earlier one in below it, so the bytes 0x34, 0x12
  // give 0x1234 again.
  for (std::size_t i = N; i > 0; --i) value = (value << 8) | in[i - 1];
  return value;
}

}  // namespace

std::array<unsigned char, kMergeHeaderSize> encode_merge_header(std::uint64_t longest,
                                                                std::uint64_t count) {
  std::array<unsigned char, kMergeHeaderSize> header{};
  // A run longer than 65535 stores 65535; readers compare against the same saturated figure.
  put_little_endian<2>(std::min(longest, kMergeHeaderLongestLimit), header.data());
  put_little_endian<4>(count, header.data() + 2);
  return header;
}

MergeHeader decode_merge_header(const unsigned char* bytes) {
  return MergeHeader{static_cast<std::uint16_t>(get_little_endian<2>(bytes)),
                     static_cast<std::uint32_t>(get_little_endian<4>(bytes + 2))};
}

std::array<unsigned char, kMergeLengthPrefixSize> encode_record_length(std::uint32_t length) {
  std::array<unsigned char, kMergeLengthPrefixSize> prefix{};
  put_little_endian<kMergeLengthPrefixSize>(length, prefix.data());
  return prefix;
}

std::uint32_t decode_record_length(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(get_little_endian<kMergeLengthPrefixSize>(bytes));
}

}  // namespace sort
