#include "sort/char_names.h"

#include <gtest/gtest.h>

namespace sort {
namespace {

TEST(CharName, NamesEveryKindOfCharacter) {
  const struct {
    unsigned char character;
    const char* name;
  } cases[] = {
      {' ', "SPACE"},     {'\n', "LINE FEED"}, {'\r', "CARRIAGE RETURN"},
      {'\t', "TAB"},      {'\f', "FORM FEED"}, {7, "??"},
      {0, "??"},          {31, "??"},          {'!', "!"},
      {';', ";"},         {255, "\xFF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(char_name(c.character), c.name) << "character " << int{c.character};
  }
}

TEST(SequenceName, NamesOneOrTwoCharactersAndZeroAsNewline) {
  const struct {
    std::uint16_t pair;
    std::uint16_t newline;
    const char* name;
  } cases[] = {
      {0x0A0D, 0x0A0D, "CARRIAGE RETURN, LINE FEED"},
      {';', 0x0A0D, ";"},
      {0, 0x0A0D, "CARRIAGE RETURN, LINE FEED"},
      {0, '\n', "LINE FEED"},
      {0x0920, 0x0A0D, "SPACE, TAB"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sequence_name(c.pair, c.newline), c.name) << "pair " << c.pair;
  }
}

}  // namespace
}  // namespace sort
