#include "generator/center_text.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

TEST(CenterTextTest, AddsCentreMinusHalfTheLengthOnEachSide) {
  struct Case {
    std::size_t length;
    int centre;
    std::size_t blanks_each_side;
  };
  const Case cases[] = {
      {0, 38, 38},   // an empty text gives 76 blanks
      {10, 38, 33},  // 76 characters in all
      {11, 38, 33},  // 77: the odd half-character is dropped
      {32, 36, 20},  // the default bottom line in the listing
      {75, 38, 1},
      {76, 38, 0},   // twice the centre: unchanged
      {90, 38, 0},   // longer still: never fewer than 0 blanks
      {5, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string blanks(c.blanks_each_side, ' ');
    EXPECT_EQ(CenterText(text, c.centre), blanks + text + blanks)
        << "length " << c.length << ", centre " << c.centre;
  }
}

}  // namespace
}  // namespace generator
