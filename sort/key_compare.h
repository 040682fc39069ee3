// Key comparisons: byte order and the case-folding collating order.
//
// Both compare two keys given by address and length over at most n
// positions. The end of a key sorts below every byte, so a key that is a
// prefix of the other sorts first and a NUL byte inside a key is ordinary
// data.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "sort/sort_parameters.h"

namespace sort {

// Leading bytes compared one by one before handing over to memcmp: keys
// mostly differ early, where a call costs more than the comparison.
inline constexpr std::size_t kInlineCompareBytes = 8;

// compare_ascii, inline for the comparisons of the sort and the merge.
inline int compare_bytes(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                         std::size_t b_length, std::size_t n) {
  const std::size_t a_part = std::min(a_length, n);
  const std::size_t b_part = std::min(b_length, n);
  const std::size_t common = std::min(a_part, b_part);
  const std::size_t head = std::min(common, kInlineCompareBytes);
  for (std::size_t i = 0; i < head; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  if (common > head) {
    const int order = std::memcmp(a + head, b + head, common - head);
    if (order != 0) return order < 0 ? -1 : 1;
  }
  // Equal over the common length: the key that ends first sorts first.
  return a_part < b_part ? -1 : (a_part > b_part ? 1 : 0);
}

// Byte by byte as unsigned values.
int compare_ascii(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                  std::size_t b_length, std::size_t n);

// By collating weight (lower-case letters weigh as upper-case ones); keys
// that differ only in letter case are ordered by their first raw
// difference, so the upper-case one comes first.
int compare_lexical(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                    std::size_t b_length, std::size_t n);

// compare_lexical's weights alone over n bytes of both keys: 0 when the
// keys differ at most in letter case.
int compare_folded(const unsigned char* a, const unsigned char* b, std::size_t n);

// The comparison for a key type.
KeyCompare key_compare_for(KeyType type);

}  // namespace sort
