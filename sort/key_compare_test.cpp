#include "sort/key_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace sort {
namespace {

const unsigned char* bytes(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

int ascii(const std::string& a, const std::string& b, std::size_t n = kOpenLength) {
  return compare_ascii(bytes(a), a.size(), bytes(b), b.size(), n);
}

int lexical(const std::string& a, const std::string& b, std::size_t n = kOpenLength) {
  return compare_lexical(bytes(a), a.size(), bytes(b), b.size(), n);
}

TEST(KeyCompareTest, AsciiAndLexicalOrders) {
  struct Case {
    std::string a, b;
    std::size_t n;
    int ascii, lexical;
  } cases[] = {
      {"apple", "Banana", kOpenLength, 1, -1},  // lower-case a sorts with A, ahead of B
      {"Banana", "apple", kOpenLength, -1, 1},
      {"abc", "ABC", kOpenLength, 1, 1},        // only case differs: raw order, upper first
      {"ABC", "abc", kOpenLength, -1, -1},
      {"aBc", "AbD", kOpenLength, 1, -1},       // the weights decide at the last letter
      {"same", "same", kOpenLength, 0, 0},
      {"ab", "abc", kOpenLength, -1, -1},       // the shorter key ends first
      {"abc", "ab", kOpenLength, 1, 1},
      {"abX", "abY", 2, 0, 0},                  // only n bytes count
      {"x", "y", 0, 0, 0},
      {"\xe9", "e", kOpenLength, 1, 1},         // bytes above 127 compare unsigned
      {std::string("b\0x", 3), "b", kOpenLength, 1, 1},  // a NUL is data, not an end
      {std::string("b\0x", 3), std::string("b\0y", 3), kOpenLength, -1, -1},
      {std::string("a\0", 2), "a\x01", kOpenLength, -1, -1},
      {"abc", "ABCd", kOpenLength, 1, -1},      // ending first beats the raw case order
      {"ab", "abc", 2, 0, 0},                   // the end past n does not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii(c.a, c.b, c.n), c.ascii) << c.a << " vs " << c.b;
    EXPECT_EQ(lexical(c.a, c.b, c.n), c.lexical) << c.a << " vs " << c.b;
  }
}

TEST(KeyCompareTest, ChosenByKeyType) {
  EXPECT_EQ(key_compare_for(KeyType::kAscii), &compare_ascii);
  EXPECT_EQ(key_compare_for(KeyType::kLexical), &compare_lexical);
}

}  // namespace
}  // namespace sort
