/*
 * Checks char_name and sequence_name against tables of inputs and expected names, each failure
 * labelled with its case.
 */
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
  // The table covers the five named controls, the unnamed control bytes 0, 7 and 31, and the
  // printable characters and byte 255, which come back as themselves.
  for (const auto& c : cases) {
    // int{} prints the code as a number, so a failing control character shows its value and not an
    // unprintable byte.
    EXPECT_EQ(char_name(c.character), c.name) << "character " << int{c.character};
  }
}

TEST(SequenceName, NamesOneOrTwoCharactersAndEmptyAsNewline) {
  const struct {
    Newline sequence;
    Newline newline;
    const char* name;
  } cases[] = {
      {kCrLf, kCrLf, "CARRIAGE RETURN, LINE FEED"},
      {Newline(';'), kCrLf, ";"},
      {Newline(), kCrLf, "CARRIAGE RETURN, LINE FEED"},
      {Newline(), kLf, "LINE FEED"},
      {Newline(' ', '\t'), kCrLf, "SPACE, TAB"},
  };
  // A non-empty sequence ignores the newline it is given, as the ';' case with kCrLf shows.
  for (const auto& c : cases) {
    EXPECT_EQ(sequence_name(c.sequence, c.newline), c.name) << "case " << c.name;
  }
}

}  // namespace
}  // namespace sort
