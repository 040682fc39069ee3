#include "sort/key_compare.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace sort {
namespace {

// Weight of every byte: itself, except "a" to "z", which weigh as "A" to "Z".
constexpr std::array<unsigned char, 256> make_collating_table() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) {
    table[static_cast<std::size_t>(i)] =
        static_cast<unsigned char>(i >= 'a' && i <= 'z' ? i - ('a' - 'A') : i);
  }
  return table;
}
constexpr std::array<unsigned char, 256> kCollatingTable = make_collating_table();

// The key's bytes that take part: at most n.
struct Span {
  std::size_t a, b;
};
Span compared_lengths(std::size_t a_length, std::size_t b_length, std::size_t n) {
  return Span{std::min(a_length, n), std::min(b_length, n)};
}

// Order of two keys equal over their common length: the one that ends
// first sorts first.
int by_length(std::size_t a_length, std::size_t b_length) {
  return a_length < b_length ? -1 : (a_length > b_length ? 1 : 0);
}

}  // namespace

int compare_ascii(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                  std::size_t b_length, std::size_t n) {
  return compare_bytes(a, a_length, b, b_length, n);
}

int compare_lexical(const unsigned char* a, std::size_t a_length, const unsigned char* b,
                    std::size_t b_length, std::size_t n) {
  const Span span = compared_lengths(a_length, b_length, n);
  const std::size_t common = std::min(span.a, span.b);
  std::size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  if (i == common) return by_length(span.a, span.b);
  const int raw = a[i] < b[i] ? -1 : 1;
  for (; i < common; ++i) {
    if (a[i] == b[i]) continue;
    const unsigned char wa = kCollatingTable[a[i]];
    const unsigned char wb = kCollatingTable[b[i]];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  // Equal weights over the common part: a key that ends first still sorts
  // first, as its end weighs below every byte.
  const int length_order = by_length(span.a, span.b);
  return length_order != 0 ? length_order : raw;
}

int compare_folded(const unsigned char* a, const unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char wa = kCollatingTable[a[i]];
    const unsigned char wb = kCollatingTable[b[i]];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  return 0;
}

KeyCompare key_compare_for(KeyType type) {
  return type == KeyType::kLexical ? compare_lexical : compare_ascii;
}

}  // namespace sort
