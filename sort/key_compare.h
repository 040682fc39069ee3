// Key comparisons: byte order and the case-folding collating order.
//
// Both compare two keys given by address and length over at most n
// positions. The end of a key sorts below every byte, so a key that is a
// prefix of the other sorts first and a NUL byte inside a key is ordinary
// data.
#pragma once

#include <cstddef>

#include "sort/sort_parameters.h"

namespace sort {

// Byte by byte as unsigned values.
int compare_ascii(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                  std::size_t b_length, std::size_t n);

// By collating weight (lower-case letters weigh as upper-case ones); keys
// that differ only in letter case are ordered by their first raw
// difference, so the upper-case one comes first.
int compare_lexical(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                    std::size_t b_length, std::size_t n);

// The comparison for a key type.
KeyCompare key_compare_for(KeyType type);

}  // namespace sort
