/*
 * Checks the conference line layout: field widths, the blank for public conferences, fields filled
 * exactly, and a shorter code.
 */
#include "generator/conference_line.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

TEST(ConferenceLineTest, LaysOutCodeNameTypeAndNumber) {
  const std::string line = ConferenceLine("ABC", "MAIN BOARD", "P", "0");
  ASSERT_EQ(line.size(), 86u);
  // The 86 characters are 3 for the code, 1 dash, 74 for the name (10 letters and 64 blanks), a
  // blank, the type blank, a blank and "    0".
  EXPECT_EQ(line, "ABC-MAIN BOARD" + std::string(64, ' ') + "   " + "    0");

  EXPECT_EQ(ConferenceLine("ABC", "Chat", "R", "5"),
            "ABC-Chat" + std::string(70, ' ') + " R " + "    5");
}

TEST(ConferenceLineTest, OnlyPublicBecomesABlank) {
  EXPECT_EQ(ConferenceLineType("P"), ' ');
  EXPECT_EQ(ConferenceLineType("R"), 'R');
  EXPECT_EQ(ConferenceLineType("S"), 'S');
  EXPECT_EQ(ConferenceLineType("F"), 'F');
}

TEST(ConferenceLineTest, FullNameAndNumberFieldsAndAnotherCodeLength) {
  const std::string name(74, 'N');
  EXPECT_EQ(ConferenceLine("ABC", name, "S", "12345"), "ABC-" + name + " S 12345");
  // The layout shifts with a code of another length.
  EXPECT_EQ(ConferenceLine("AB", "XYZ", "F", "1").size(), 85u);
}

}  // namespace
}  // namespace generator
