#include "generator/control_characters.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

TEST(ControlCharactersTest, CodesBelowSpaceAndDeleteShowAsQuestionMarks) {
  EXPECT_EQ(WithControlsShown(std::string("a\x1b[2J\tb\x7f\x00z", 10)), "a?[2J?b??z");
  // Space, the printable ASCII and the code page's upper half stay.
  EXPECT_EQ(WithControlsShown(" ~\x80\xC9\xFF"), " ~\x80\xC9\xFF");
  EXPECT_TRUE(IsControlCharacter('\x1f'));
  EXPECT_FALSE(IsControlCharacter(' '));
}

}  // namespace
}  // namespace generator
