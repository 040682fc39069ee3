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

// Byte order compares its first bytes itself and the rest with memcmp:
// differences, ends and limits on both sides of that boundary.
TEST(KeyCompareTest, ByteOrderAcrossTheInlineBytes) {
  const std::string head(kInlineCompareBytes, 'k');
  struct Case {
    const char* label;
    std::string a, b;
    std::size_t n;
    int sign;
  } cases[] = {
      {"last inline byte differs", head.substr(1) + "a", head.substr(1) + "b", kOpenLength, -1},
      {"first byte after them differs", head + "b", head + "a", kOpenLength, 1},
      {"far byte differs", head + "xxxxxxxx\x80", head + "xxxxxxxx\x7f", kOpenLength, 1},
      {"ends inside them", head.substr(3), head, kOpenLength, -1},
      {"ends right after them", head, head + "a", kOpenLength, -1},
      {"NUL after them is data", head + std::string(1, '\0'), head, kOpenLength, 1},
      {"limit inside them", head.substr(2) + "a", head.substr(2) + "b",
       kInlineCompareBytes - 2, 0},
      {"limit after them", head + "ab", head + "ac", kInlineCompareBytes + 1, 0},
      {"equal and long", head + head + "z", head + head + "z", kOpenLength, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ascii(c.a, c.b, c.n), c.sign) << c.label;
    EXPECT_EQ(ascii(c.b, c.a, c.n), -c.sign) << c.label << " (reversed)";
    EXPECT_EQ(compare_bytes(bytes(c.a), c.a.size(), bytes(c.b), c.b.size(), c.n), c.sign)
        << c.label;
  }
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
