#include "sort/key_compare.h"

#include <array>
#include <cstddef>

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

// The bytes to compare: at most n, and never past b's 0 byte.
std::size_t compared_length(const unsigned char* b, std::uint16_t n) {
  std::size_t m = 0;
  while (m < n) {
    if (b[m++] == 0) break;
  }
  return m;
}

int sign(int difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

}  // namespace

int compare_ascii(const unsigned char* a, const unsigned char* b, std::uint16_t n) {
  const std::size_t m = compared_length(b, n);
  for (std::size_t i = 0; i < m; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int compare_lexical(const unsigned char* a, const unsigned char* b, std::uint16_t n) {
  const std::size_t m = compared_length(b, n);
  std::size_t i = 0;
  while (i < m && a[i] == b[i]) ++i;
  if (i == m) return 0;
  const int raw = sign(a[i] - b[i]);
  for (; i < m; ++i) {
    if (a[i] == b[i]) continue;
    const int weight = sign(kCollatingTable[a[i]] - kCollatingTable[b[i]]);
    if (weight != 0) return weight;
  }
  return raw;
}

KeyCompare key_compare_for(KeyType type) {
  return type == KeyType::kLexical ? compare_lexical : compare_ascii;
}

}  // namespace sort
