/*
 * Checks the listing-page functions against exact strings. Records are built in the listing-record
 * layout, with default configuration colour codes and bottom line except where a case sets them.
 * Entry formatting, column choice, field centring and record filtering are checked case by case.
 * The pager tests build each expected page from Header, blank lines and the two footers and
 * compare every collected line.
 */
#include "generator/listing_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generator/generator_config.h"

namespace generator {
namespace {

// Builds a run of n blanks for the expected strings.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// A listing record: code, "-", the 74-character name field, two NULs, the
// type letter, a NUL and the five-character number field.
std::string Record(std::string_view code, std::string name, char type, std::string_view number,
                   char fill = ' ') {
  // The name is padded or cut to 74 characters with `fill`. A three-letter code and a
  // five-character number then give 87 bytes, which the filter test asserts. The NULs are built
  // with an explicit length because a plain literal would stop at its first NUL.
  name.resize(74, fill);
  std::string record(code);
  record += "-" + name;
  record += std::string("\0\0", 2) + type + std::string("\0", 1) + std::string(number);
  return record;
}

// One conference line and no five-digit number leave the configured column count standing, apart
// from 0, which becomes 4.
ListingLayout Layout(int columns) {
  GeneratorConfig config;
  config.columns = columns;
  return DeriveListingLayout(config, 1, false);
}

struct EntryCase {
  const char* what;
  int columns;
  NumberSide number_side;
  std::string record;
  std::string entry;
};

// In the first case, four columns take "   12" down to "  12", the blank type stays a blank, and
// the name is cut to 13 characters, "General" plus 6 blanks. In one column the name width is 73,
// so a dotted "Chat" keeps 69 dots.
TEST(MakeEntryTest, NumberTypeAndNameInTheirPlaces) {
  const std::string general = Record("ABC", "General", ' ', "   12");
  const std::string chat = Record("ABC", "Chat", 'R', "    7");
  const std::string chat_dotted = Record("ABC", "Chat", 'R', "    7", '.');
  const EntryCase cases[] = {
      {"four columns, left: the last four digits", 4, NumberSide::kLeft, general,
       "@X0A  12@X07  @X06General" + Blanks(6)},
      {"four columns cut a five-digit number", 4, NumberSide::kLeft, Record("ABC", "Big", 'S', "12345"),
       "@X0A2345@X07s @X06Big" + Blanks(10)},
      {"three columns, right: dots up to the number", 3, NumberSide::kRight, chat_dotted,
       "@X06Chat......... @X0A    7@X07r"},
      {"three columns, left: the whole field", 3, NumberSide::kLeft, Record("ABC", "Files", 'F', "12345"),
       "@X0A12345@X07f @X06Files" + Blanks(8)},
      {"one column, left: no blanks after the name", 1, NumberSide::kLeft, chat, "@X0A    7@X07r @X06Chat"},
      {"one column, right: no blank before the number", 1, NumberSide::kRight, chat_dotted,
       "@X06Chat" + std::string(69, '.') + "@X0A    7@X07r"},
      {"one column: a number typed with blanks after it is right-aligned", 1, NumberSide::kLeft,
       Record("ABC", "Chat", ' ', "  5  "), "@X0A    5@X07  @X06Chat"},
      {"one column: a name of 73 characters and more is cut", 1, NumberSide::kLeft,
       Record("ABC", std::string(74, 'N'), ' ', "    1"),
       "@X0A    1@X07  @X06" + std::string(73, 'N')},
  };
  for (const EntryCase& c : cases) {
    GeneratorConfig config;
    config.number_side = c.number_side;
    EXPECT_EQ(MakeEntry(config, Layout(c.columns), c.record), c.entry) << c.what;
  }
}

// Each of the three parts takes its colour code from the configuration and has no fixed code.
TEST(MakeEntryTest, ColourCodesComeFromTheConfiguration) {
  GeneratorConfig config;
  config.number_side = NumberSide::kLeft;
  config.color_conf_number = "@X0E";
  config.color_conf_type = "@X0C";
  config.color_conf_name = "@X0B";
  EXPECT_EQ(MakeEntry(config, Layout(1), Record("ABC", "Chat", 'R', "    7")),
            "@X0E    7@X0Cr @X0BChat");
}

// The table covers every configured count at small sizes, the 9999/10000 boundary, and five-digit
// numbers with each count; configured 1 stays 1 in every row.
TEST(ListingColumnsTest, ThreeColumnsWhereFourDigitsDoNotFit) {
  struct Case {
    int configured, line_count;
    bool five_digits;
    int expected;
  } const cases[] = {
      {0, 5, false, 4},     {1, 5, false, 1},     {3, 5, false, 3},    {4, 5, false, 4},
      {0, 9999, false, 4},  {0, 10000, false, 3}, {4, 10000, false, 3}, {1, 10000, false, 1},
      {0, 5, true, 3},      {4, 5, true, 3},      {1, 5, true, 1},     {3, 12000, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListingColumns(c.configured, c.line_count, c.five_digits), c.expected)
        << c.configured << " " << c.line_count << " " << c.five_digits;
  }
}

// Each title is the board name plus " Conference List (By Network)", centred on 39 and cut to 77.
// The bottom line is centred on 36 and cut to 72.
TEST(ListingLayoutTest, TitleAndBottomFieldsAreCentredAndCut) {
  struct Case {
    std::string board_name;
    std::string bottom_line;
    std::string title_field;
    std::string bottom_field;
  } const cases[] = {
      // 46-character title: 16 blanks each side make 78, cut to 77.
      {"The Tide Pool BBS", "'r' Next to Conf. # = Restricted",
       Blanks(16) + "The Tide Pool BBS Conference List (By Network)" + Blanks(15),
       Blanks(20) + "'r' Next to Conf. # = Restricted" + Blanks(20)},
      // 39 characters: 20 each side make 79, cut to 77; 33 characters: 20
      // each side make 73, cut to 72.
      {"Tide Pool!", "Ask the sysop for access to 'r'.!",
       Blanks(20) + "Tide Pool! Conference List (By Network)" + Blanks(18),
       Blanks(20) + "Ask the sysop for access to 'r'.!" + Blanks(19)},
      // A title longer than the box loses its end; 70 characters get one
      // blank each side.
      {std::string(60, 'B'), std::string(70, 'L'),
       std::string(60, 'B') + " Conference List ", " " + std::string(70, 'L') + " "},
  };
  for (const Case& c : cases) {
    GeneratorConfig config;
    config.list_title = c.board_name + " Conference List (By Network)";
    config.bottom_line = c.bottom_line;
    const ListingLayout layout = DeriveListingLayout(config, 1, false);
    EXPECT_EQ(layout.title_field, c.title_field) << c.board_name;
    EXPECT_EQ(layout.bottom_field, c.bottom_field) << c.bottom_line;
  }
}

// Seventeen characters leave 2 blanks, one on each side. Eighteen leave 1, which goes to the
// right.
TEST(NetworkNameFieldTest, DescriptionCentredInNineteen) {
  EXPECT_EQ(NetworkNameField("FIDONET"), Blanks(6) + "FIDONET" + Blanks(6));
  EXPECT_EQ(NetworkNameField("AB"), Blanks(8) + "AB" + Blanks(9));
  EXPECT_EQ(NetworkNameField("SEVENTEEN LETTERS"), " SEVENTEEN LETTERS ");
  EXPECT_EQ(NetworkNameField("EIGHTEEN  LETTERS!"), "EIGHTEEN  LETTERS! ");
}

// Every record here is 87 bytes, so only the code, separator and name decide the result.
TEST(IsListedUnderTest, CodeSeparatorAndHiddenNames) {
  struct Case {
    const char* what;
    std::string record;
    const char* code;
    bool listed;
  } const cases[] = {
      {"same code", Record("ABC", "Chat", ' ', "    1"), "ABC", true},
      {"other code", Record("ABD", "Chat", ' ', "    1"), "ABC", false},
      {"case counts", Record("abc", "Chat", ' ', "    1"), "ABC", false},
      {"two-letter network", Record("AB-", "Chat", ' ', "    1"), "AB", false},
      {"four-letter code is not its three-letter start", "FIDO" + Record("", "Echo", ' ', "    1").substr(0, 83), "FID", false},
      {"name of two blanks first", Record("ABC", "  Chat", ' ', "    1"), "ABC", false},
      {"one blank first is listed", Record("ABC", " Chat", ' ', "    1"), "ABC", true},
      {"dots first", Record("ABC", "..Chat", ' ', "    1"), "ABC", false},
      {"a blank name, dotted", Record("ABC", "", ' ', "    1", '.'), "ABC", false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.record.size(), 87u) << c.what;
    EXPECT_EQ(IsListedUnder(c.record, c.code), c.listed) << c.what;
  }
  EXPECT_TRUE(HasFiveDigitNumber(Record("ABC", "Chat", ' ', "12345")));
  EXPECT_FALSE(HasFiveDigitNumber(Record("ABC", "Chat", ' ', " 1234")));
}

// The pager's lines for a small board, compared line by line.
class ListingPagerTest : public testing::Test {
 protected:
  // This 39-character title is centred in the box with 20 blanks before it and 18 after, as Header
  // expects.
  ListingPagerTest() { config.list_title = "Tide Pool! Conference List (By Network)"; }

  // Gives the seven header lines for a network field, with the network line repeated and spaced as
  // the column count requires. The colour codes are the defaults.
  std::vector<std::string> Header(int columns, const std::string& field) {
    const std::string rule(77, '\xCD');
    const std::string n = "@X57" + field + "@X07";
    std::string network_line = n;
    if (columns == 3) network_line = Blanks(4) + n + Blanks(8) + n + Blanks(8) + n;
    if (columns == 4) network_line = n + " " + n + " " + n + " " + n;
    return {"@CLS@",
            "@X1A\xC9" + rule + "\xBB",
            "@X1A\xBA@X1F" + Blanks(20) + "Tide Pool! Conference List (By Network)" + Blanks(18) +
                "@X1A\xBA",
            "@X1A\xC8" + rule + "\xBC@X07",
            " ",
            network_line,
            " "};
  }

  static void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    to.insert(to.end(), lines.begin(), lines.end());
  }
  static void AppendBlanks(std::vector<std::string>& to, int count) {
    for (int i = 0; i < count; ++i) to.push_back(" ");
  }

  // The 32-character bottom line centred on 36 gets 20 blanks on each side, which fills the
  // 72-character field.
  const std::string more_footer =
      "@X8CMORE@X1F" + Blanks(20) + "'r' Next to Conf. # = Restricted" + Blanks(20) +
      "@X8CMORE@X07@MORE@";
  // For the final footer, 32 characters give a half of 16, so each side gets 40 − 16 = 24 blanks.
  const std::string final_footer =
      "@X1F" + Blanks(24) + "'r' Next to Conf. # = Restricted" + Blanks(24) + "@X07";

  GeneratorConfig config;
};

TEST_F(ListingPagerTest, FourColumnsWithAnIncompleteRowOnTheLastNetwork) {
  const ListingLayout layout = DeriveListingLayout(config, 2, false);
  ListingPager pager(config, layout);
  const std::string field = NetworkNameField("TIDE POOL NET");
  pager.WritePageHeader(field);
  pager.AddEntryToRow("E1");
  pager.AddEntryToRow("E2");
  pager.EndNetwork(/*last_network=*/true);

  std::vector<std::string> expected = Header(4, field);
  expected.push_back("E1 E2 ");  // the gap follows the last entry too
  AppendBlanks(expected, 12);
  expected.push_back(" ");
  expected.push_back(final_footer);
  EXPECT_EQ(pager.TakeLines(), expected);
  EXPECT_TRUE(pager.TakeLines().empty());
}

TEST_F(ListingPagerTest, ThreeColumnRowsAndAMoreFooterBeforeTheNextNetwork) {
  config.columns = 3;
  const ListingLayout layout = DeriveListingLayout(config, 4, false);
  ListingPager pager(config, layout);
  pager.WritePageHeader("FIRST");
  for (const char* entry : {"A", "B", "C", "D"}) pager.AddEntryToRow(entry);
  pager.EndNetwork(/*last_network=*/false);
  pager.WritePageHeader("SECOND");
  pager.EndNetwork(/*last_network=*/true);

  std::vector<std::string> expected = Header(3, "FIRST");
  expected.push_back("  A" + Blanks(7) + "B" + Blanks(7) + "C");
  expected.push_back("  D" + Blanks(7));
  AppendBlanks(expected, 11);
  expected.push_back(" ");
  expected.push_back(more_footer);
  // A network without conferences: one page of 13 empty rows.
  Append(expected, Header(3, "SECOND"));
  AppendBlanks(expected, 13);
  expected.push_back(" ");
  expected.push_back(final_footer);
  EXPECT_EQ(pager.TakeLines(), expected);
}

TEST_F(ListingPagerTest, ALastRowThatFillsThePageGivesOneMoreEmptyPage) {
  config.columns = 1;
  const ListingLayout layout = DeriveListingLayout(config, 13, false);
  for (int entries : {13, 14}) {
    ListingPager pager(config, layout);
    pager.WritePageHeader("NET");
    for (int i = 1; i <= entries; ++i) pager.AddEntryToRow(std::string("E") + std::to_string(i));
    pager.EndNetwork(/*last_network=*/true);

    std::vector<std::string> expected = Header(1, "NET");
    for (int i = 1; i <= 13; ++i) expected.push_back(std::string("E") + std::to_string(i));
    expected.push_back(" ");
    expected.push_back(more_footer);
    Append(expected, Header(1, "NET"));
    if (entries == 14) expected.push_back("E14");
    AppendBlanks(expected, entries == 14 ? 12 : 13);
    expected.push_back(" ");
    expected.push_back(final_footer);
    EXPECT_EQ(pager.TakeLines(), expected) << entries << " entries";
  }
}

// Odd and even lengths round to the same half: 11 and 12 characters both give 34 blanks. Seventy
// characters give 5, and an empty line gives 40 on each side.
TEST_F(ListingPagerTest, FinalFooterCentresBottomLinesOfOddAndEvenLength) {
  struct Case {
    std::string bottom_line;
    std::string footer;
  } const cases[] = {
      {"Odd length!", "@X1F" + Blanks(34) + "Odd length!" + Blanks(34) + "@X07"},
      {"Even length!", "@X1F" + Blanks(34) + "Even length!" + Blanks(34) + "@X07"},
      {std::string(70, 'L'), "@X1F" + Blanks(5) + std::string(70, 'L') + Blanks(5) + "@X07"},
      {"", "@X1F" + Blanks(80) + "@X07"},
  };
  for (const Case& c : cases) {
    config.bottom_line = c.bottom_line;
    const ListingLayout layout = DeriveListingLayout(config, 0, false);
    ListingPager pager(config, layout);
    pager.WritePageFooter(/*final_footer=*/true);
    EXPECT_EQ(pager.TakeLines(), (std::vector<std::string>{" ", c.footer})) << c.bottom_line;
  }
}

}  // namespace
}  // namespace generator
