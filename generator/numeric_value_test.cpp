/*
 * Checks NumericValue against a table of texts, comparing each result as a double.
 */
#include "generator/numeric_value.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

TEST(NumericValueTest, ReadsTheDecimalNumberAtTheStart) {
  struct Case {
    std::string_view text;
    double value;
  };
  // "1 2" reads as 1 because only leading blanks are skipped. A lone "-" has no digits, so it is
  // 0.
  const Case cases[] = {
      {"", 0},       {"0", 0},      {"42", 42},    {"  42", 42},   {"+7", 7},
      {"-3", -3},    {"12AB", 12},  {"AB12", 0},   {"5.5", 5.5},   {"1 2", 1},
      {"-", 0},      {"007", 7},    {" -0", 0},    {"9:", 9},      {"99999999", 99999999},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace generator
