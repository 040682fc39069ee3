/*
 * Checks the sort rotation both ways, lines shorter than the number width, and the 87-byte listing
 * record for each layout and for short or unusual lines.
 */
#include "generator/listing_record.h"

#include <gtest/gtest.h>

#include <string>

namespace generator {
namespace {

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Conference 5, Chat, restricted, in network ABC, as record creation
// writes it: 86 characters.
const std::string chat_line = "ABC-Chat" + Blanks(70) + " R " + Blanks(4) + "5";

TEST(ListingRecordTest, RearrangedLinePutsTheNumberFirstAndDropsTheBlankBeforeIt) {
  const std::string rearranged = Blanks(4) + "5" + "ABC-Chat" + Blanks(70) + " R";
  EXPECT_EQ(RearrangedLine(chat_line), rearranged);
  EXPECT_EQ(RestoredLine(rearranged), "ABC-Chat" + Blanks(70) + " R" + Blanks(4) + "5");
}

TEST(ListingRecordTest, ShortLinesRearrangeWithoutReadingPastTheirEnd) {
  // With a width of 5, all of "12" is the number, and its first 80 characters are "12" again,
  // giving "1212". RestoredLine("1234567") moves "67" ahead of "12345".
  EXPECT_EQ(RearrangedLine("12"), "1212");
  EXPECT_EQ(RearrangedLine(""), "");
  EXPECT_EQ(RestoredLine("123"), "123");
  EXPECT_EQ(RestoredLine("1234567"), "6712345");
}

struct RecordCase {
  const char* what;
  std::string line;
  RecordLayout layout;
  std::string record;
};

// The code field is three characters, column 4 is the separator and the name starts at column 5.
// In the FIDO case, "O" is the separator and the name begins "-Echo". The "7" at column 87 lies
// past the number field, so that field is blank.
TEST(ListingRecordTest, FieldsComeFromTheirColumns) {
  const std::string nuls2("\0\0", 2);
  const std::string nul("\0", 1);
  const std::string chat_by_number = "ABC-Chat" + Blanks(70) + " R" + Blanks(4) + "5";
  // In chat_line the type letter sits at column 80 and the number at columns 82 to 86. The
  // by-number line drops the blank at 81, so its number starts there.
  const RecordCase cases[] = {
      {"by name, number on the left", chat_line, {false, false},
       "ABC-Chat" + Blanks(70) + nuls2 + "R" + nul + Blanks(4) + "5"},
      {"by number: number from column 81", chat_by_number, {true, false},
       "ABC-Chat" + Blanks(70) + nuls2 + "R" + nul + Blanks(4) + "5"},
      {"number on the right: dots after the name", chat_line, {false, true},
       "ABC-Chat" + std::string(70, '.') + nuls2 + "R" + nul + Blanks(4) + "5"},
      {"a blank name becomes 74 dots", "ABC-" + Blanks(74) + " S   123", {false, true},
       "ABC-" + std::string(74, '.') + nuls2 + "S" + nul + "  123"},
      {"a short line gives blank fields", "AB", {false, false},
       "AB  " + Blanks(74) + nuls2 + " " + nul + Blanks(5)},
      {"a four-character code keeps its fourth letter as the separator",
       "FIDO-Echo" + Blanks(70) + "   " + Blanks(4) + "7", {false, false},
       std::string("FIDO-Echo") + Blanks(69) + nuls2 + " " + nul + Blanks(4) + " "},
  };
  for (const RecordCase& c : cases) {
    const std::string record = ListingRecord(c.line, c.layout);
    // Every layout and line, however short, gives 87 bytes, because Field pads each piece to its
    // width.
    EXPECT_EQ(record.size(), 87u) << c.what;
    EXPECT_EQ(record, c.record) << c.what;
  }
}

}  // namespace
}  // namespace generator
