// Key comparisons: byte order and the case-folding collating order.
//
// Both take the addresses of two keys inside records that end in a 0 byte
// and compare at most n bytes, stopping after b's 0 byte; a key that ends
// earlier in a meets a's 0 byte and sorts first.
#pragma once

#include <cstdint>

#include "sort/sort_parameters.h"

namespace sort {

// Byte by byte as unsigned values.
int compare_ascii(const unsigned char* a, const unsigned char* b, std::uint16_t n);

// By collating weight (lower-case letters weigh as upper-case ones); keys
// that differ only in letter case are ordered by their first raw
// difference, so the upper-case one comes first.
int compare_lexical(const unsigned char* a, const unsigned char* b, std::uint16_t n);

// The comparison for a key type.
KeyCompare key_compare_for(KeyType type);

}  // namespace sort
