/*
 * Checks how Newline is built and compared. A zero first character makes the sequence empty and
 * drops any second one, and a zero second character leaves a single character. Equality compares
 * the stored characters in order.
 */
#include "sort/newline.h"

#include <gtest/gtest.h>

#include <string>

namespace sort {
namespace {

TEST(Newline, HoldsOneOrTwoCharactersAndNothingAfterAZero) {
  const struct {
    const char* label;
    Newline newline;
    std::string bytes;
    std::size_t extra;
  } cases[] = {
      {"CR LF", kCrLf, "\r\n", 1},
      {"LF", kLf, "\n", 0},
      {"one character", Newline(';'), ";", 0},
      {"zero second", Newline(';', 0), ";", 0},
      {"zero first drops the second", Newline(0, ';'), "", 0},
      {"none", Newline(), "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.newline.bytes(), c.bytes);
    EXPECT_EQ(c.newline.length(), c.bytes.size());
    EXPECT_EQ(c.newline.empty(), c.bytes.empty());
    EXPECT_EQ(c.newline.extra(), c.extra);
    EXPECT_EQ(c.newline.first(), c.bytes.empty() ? 0 : static_cast<unsigned char>(c.bytes[0]));
    EXPECT_EQ(c.newline.second(), c.bytes.size() < 2 ? 0 : static_cast<unsigned char>(c.bytes[1]));
  }
}

TEST(Newline, EqualOnlyWithTheSameCharactersInTheSameOrder) {
  EXPECT_EQ(Newline('\r', '\n'), kCrLf);
  // The constructor stores '\0' as the second byte when the first is 0, so the defaulted == sees
  // the same bytes as in a default Newline.
  EXPECT_EQ(Newline(0, ';'), Newline());
  EXPECT_NE(kCrLf, Newline('\n', '\r'));
  EXPECT_NE(kCrLf, Newline('\r'));
  EXPECT_NE(kLf, Newline('\n', '\n'));
}

}  // namespace
}  // namespace sort
