/*
 * Tests the keyword rules line by line. Each line goes through UpperCaseAscii and ApplyKeywordLine
 * on fresh tables. The tests then check the error kind, the stored values, the table entries, the
 * returned conference line and the order of missing required keys.
 */
#include "generator/config_keywords.h"
#include "generator/config_tables.h"
#include "generator/generator_config.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

struct Tables {
  GeneratorConfig config;
  NetworkTable networks;
  RangeTable ranges;
  // state is declared after the three tables, so they exist when its references bind to them. A
  // copy of Tables would still refer to the original's tables.
  ConfigBeingRead state{config, networks, ranges, {}};

  // Applies a line as validation does: upper-cased first.
  KeywordLineResult Apply(std::string_view line) {
    return ApplyKeywordLine(UpperCaseAscii(line), state);
  }
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(UpperCaseAsciiTest, OnlyLettersAToZChange) {
  // \x82, \xe9 and "{" stay as they are; "{" follows "z" in ASCII and is not a letter.
  EXPECT_EQ(UpperCaseAscii("sort=n; \x82\xe9 z{"), "SORT=N; \x82\xe9 Z{");
}

TEST(ApplyKeywordLineTest, AcceptsAndRejectsAsEachKeywordRuleSays) {
  using K = ConfigErrorKind;
  struct Case {
    std::string line;
    std::optional<ConfigErrorKind> error;
  };
  // Each case pairs a raw line with the error it should give, or none when the line is accepted.
  // "SORT= N" fails because its value is " N", not "N". "COLUMNS=13" passes because only its final
  // 3 is read. "XCFN=@X1 " passes because a space is below "F", while "XNET=@X1\xc8" fails because
  // 0xC8, compared unsigned, is above it.
  const Case cases[] = {
      // Recognition: keyword in column 1, no blanks before or inside it.
      {"sort=n", std::nullopt},
      {"SORT= N", K::kInvalidEntry},
      {"SORT=X", K::kInvalidEntry},
      {"SORT=", K::kInvalidEntry},
      {"SORT =A", K::kInvalidEntry},
      {" SORT=A", K::kInvalidEntry},
      {"", K::kInvalidEntry},
      {";comment", K::kInvalidEntry},
      {"FOO=1", K::kInvalidEntry},
      {"INPUT", K::kInvalidEntry},
      // NDESC=: description of 2 to 17 characters after the first ":".
      {"NDESC=ABC:X", K::kEntryTooLong},
      {"NDESC=ABC:XY", std::nullopt},
      {"NDESC=ABC:" + Repeat('D', 17), std::nullopt},
      {"NDESC=ABC:" + Repeat('D', 18), K::kEntryTooLong},
      {"NDESC=ABC", K::kEntryTooLong},
      {"NDESC=:XY", std::nullopt},
      // NETCONF=: code, low, high, type.
      {"NETCONF=ABC:10:5:P", K::kInvalidRange},
      {"NETCONF=ABC:0:9:X", K::kInvalidRange},
      {"NETCONF=ABC:0:9:R", std::nullopt},
      {"NETCONF=ABC::9:R", std::nullopt},
      {"NETCONF=ABC:5:5:s", std::nullopt},
      {"NETCONF=ABC:-1:9:R", K::kInvalidRange},
      {"NETCONF=ABC:0:-9:R", K::kInvalidRange},
      {"NETCONF=ABC:0:9:RR", K::kInvalidRange},
      {"NETCONF=ABC:0:9:", K::kInvalidRange},
      {"NETCONF=ABC:0:9", K::kInvalidRange},
      // CONF=: name of 3 to 13 characters, number of at most 5.
      {"CONF=ABC:MAIN BOARD:0:P", std::nullopt},
      {"CONF=ABC:AB:0:P", K::kInvalidRange},
      {"CONF=ABC:ABC:0:P", std::nullopt},
      {"CONF=ABC:" + Repeat('N', 13) + ":0:P", std::nullopt},
      {"CONF=ABC:" + Repeat('N', 14) + ":0:P", K::kInvalidRange},
      {"CONF=ABC:NAME:-1:P", K::kInvalidRange},
      {"CONF=ABC:NAME:12345:F", std::nullopt},
      {"CONF=ABC:NAME:123456:F", K::kInvalidRange},
      {"CONF=ABC:NAME:1:X", K::kInvalidRange},
      {"CONF=ABC:NAME:1", K::kInvalidRange},
      // Colour codes: 4 characters, "@X", last character at most "F".
      {"XCNF=@X1F", std::nullopt},
      {"XCNF=@X1G", K::kInvalidColorCode},
      {"XCNF=@X1", K::kInvalidColorCode},
      {"XCNF=@XZ0", std::nullopt},
      {"xtyp=@x1f", std::nullopt},
      {"XCFN=@X1 ", std::nullopt},
      {"XHDB=#X1F", K::kInvalidColorCode},
      {"XBBS=@X1F ", K::kInvalidColorCode},
      {"XNET=@X1\xc8", K::kInvalidColorCode},
      {"XBBG=", K::kInvalidColorCode},
      {"XMRE=@X8C", std::nullopt},
      // COLUMNS=: only the last character of the line counts.
      {"COLUMNS=1", std::nullopt},
      {"COLUMNS=3", std::nullopt},
      {"COLUMNS=13", std::nullopt},
      {"COLUMNS=4", std::nullopt},
      {"COLUMNS=2", K::kInvalidColumns},
      {"COLUMNS=5", K::kInvalidColumns},
      {"COLUMNS=0", K::kInvalidColumns},
      {"COLUMNS=1 ", K::kInvalidColumns},
      {"COLUMNS=", K::kInvalidColumns},
      // Lengths of the texts.
      {"BLINE=" + Repeat('B', 70), std::nullopt},
      {"BLINE=" + Repeat('B', 71), K::kBottomLineTooLong},
      {"NETLINE=" + Repeat('L', 78), std::nullopt},
      {"NETLINE=" + Repeat('L', 79), K::kNetLineTooLong},
      // NUMCOL=: exactly LEFT or RIGHT.
      {"NUMCOL=LEFT", std::nullopt},
      {"numcol=right", std::nullopt},
      {"NUMCOL= LEFT", K::kInvalidNumberSide},
      {"NUMCOL=CENTER", K::kInvalidNumberSide},
      // Keys that accept any value.
      {"INPUT=", std::nullopt},
      {"OUTPUT=LIST.TXT", std::nullopt},
      {"SEPCNFN=", std::nullopt},
      {"SEPCNFN=N", std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case gets fresh tables, so entry counts and seen flags from one case cannot affect the
    // next.
    Tables tables;
    const KeywordLineResult result = tables.Apply(c.line);
    // Streaming the line into the failure message names the case that failed.
    EXPECT_EQ(result.error, c.error) << c.line;
  }
}

TEST(ApplyKeywordLineTest, ValuesAreUpperCasedAndOtherwiseVerbatim) {
  Tables t;
  // Upper-casing changes the letters of the path but leaves its backslashes and colon alone.
  ASSERT_FALSE(t.Apply("input=c:\\board\\confs").error);
  EXPECT_EQ(t.config.input_file, "C:\\BOARD\\CONFS");
  ASSERT_FALSE(t.Apply("INPUT=second").error);
  EXPECT_EQ(t.config.input_file, "SECOND");  // the last one wins
  // The space after "=" is kept as part of the value.
  ASSERT_FALSE(t.Apply("OUTPUT= out.txt").error);
  EXPECT_EQ(t.config.output_file, " OUT.TXT");
  ASSERT_FALSE(t.Apply("bline=  the end ").error);
  EXPECT_EQ(t.config.bottom_line, "  THE END ");
  ASSERT_FALSE(t.Apply("netline=x").error);
  EXPECT_EQ(t.config.net_line, "X");
  ASSERT_FALSE(t.Apply("sort=n").error);
  EXPECT_EQ(t.config.sort_order, SortOrder::kByNumber);
  ASSERT_FALSE(t.Apply("numcol=right").error);
  EXPECT_EQ(t.config.number_side, NumberSide::kRight);
  // 13 is accepted and stored as 3, because only the line's last character is read.
  ASSERT_FALSE(t.Apply("COLUMNS=13").error);
  EXPECT_EQ(t.config.columns, 3);
}

TEST(ApplyKeywordLineTest, NetworkAndRangeEntriesGoToTheirTablesInFileOrder) {
  Tables t;
  // The description runs to the end of the line, so its second colon stays in it: FIDO NET:X.
  ASSERT_FALSE(t.Apply("NDESC=abc:fido net:x").error);
  // An empty code is stored as an empty string.
  ASSERT_FALSE(t.Apply("NDESC=:XY").error);
  // The empty low is kept as typed, and the type is upper-cased to R with the rest of the line.
  ASSERT_FALSE(t.Apply("NETCONF=ABC::9:r").error);
  ASSERT_FALSE(t.Apply("NETCONF=DEF:10:20:P").error);
  ASSERT_EQ(t.networks.network_count(), 2u);
  EXPECT_EQ(t.networks.entries[0].code, "ABC");
  EXPECT_EQ(t.networks.entries[0].description, "FIDO NET:X");
  EXPECT_EQ(t.networks.entries[1].code, "");
  ASSERT_EQ(t.ranges.range_count(), 2u);
  EXPECT_EQ(t.ranges.entries[0].code, "ABC");
  EXPECT_EQ(t.ranges.entries[0].low, "");
  EXPECT_EQ(t.ranges.entries[0].high, "9");
  EXPECT_EQ(t.ranges.entries[0].type, "R");
  EXPECT_EQ(t.ranges.entries[1].low, "10");
}

TEST(ApplyKeywordLineTest, ConfEntryYieldsItsConferenceLine) {
  Tables t;
  const KeywordLineResult result = t.Apply("CONF=ABC:MAIN BOARD:0:P");
  ASSERT_TRUE(result.conference_line);
  // ABC-MAIN BOARD is 14 characters, padded with 64 spaces to 78. Three characters for the type
  // follow, blank for P, then the number right-aligned in five: 78 + 3 + 5 = 86.
  EXPECT_EQ(*result.conference_line,
            "ABC-MAIN BOARD" + Repeat(' ', 64) + " " + " " + " " + "    0");
  EXPECT_EQ(result.conference_line->size(), 86u);
  // XYZ-CHAT ROOM is 13 characters, so 65 spaces pad it to the same 78, and type R sits between
  // two spaces.
  EXPECT_EQ(t.Apply("conf=xyz:chat room:12:r").conference_line,
            "XYZ-CHAT ROOM" + Repeat(' ', 65) + " R " + "   12");
  // NETCONF= is tested before CONF= and never yields a line.
  EXPECT_FALSE(t.Apply("NETCONF=ABC:0:9:R").conference_line);
}

TEST(ApplyKeywordLineTest, EachColourKeySetsItsOwnField) {
  struct Case {
    std::string_view keyword;
    std::string GeneratorConfig::*field;
  };
  const Case cases[] = {
      {"XCNF=", &GeneratorConfig::color_conf_name},
      {"XTYP=", &GeneratorConfig::color_conf_type},
      {"XCFN=", &GeneratorConfig::color_conf_number},
      {"XHDB=", &GeneratorConfig::color_header_box},
      {"XBBS=", &GeneratorConfig::color_board_name},
      {"XNET=", &GeneratorConfig::color_network},
      {"XBBG=", &GeneratorConfig::color_bottom_line},
      {"XMRE=", &GeneratorConfig::color_more},
  };
  for (const Case& c : cases) {
    Tables t;
    // The lower-case "e" is upper-cased with the line, so the field holds "@X3E". Every other
    // colour field keeps its default.
    ASSERT_FALSE(t.Apply(std::string(c.keyword) + "@X3e").error) << c.keyword;
    EXPECT_EQ(t.config.*c.field, "@X3E") << c.keyword;
    const GeneratorConfig defaults;
    for (const Case& other : cases) {
      if (other.field != c.field) {
        EXPECT_EQ(t.config.*other.field, defaults.*other.field);
      }
    }
  }
}

TEST(ApplyKeywordLineTest, SeparateFilesOnceOnStayOn) {
  Tables t;
  ASSERT_FALSE(t.Apply("SEPCNFN=N").error);
  EXPECT_FALSE(t.config.separate_files);
  // Only the first character is tested, so "YES" turns the option on, and the later "N" does not
  // turn it off.
  ASSERT_FALSE(t.Apply("SEPCNFN=YES").error);
  EXPECT_TRUE(t.config.separate_files);
  ASSERT_FALSE(t.Apply("SEPCNFN=N").error);
  EXPECT_TRUE(t.config.separate_files);
}

// Each table holds exactly its capacity, 99 NDESC= and 500 NETCONF= lines. The next line is
// rejected and adds no entry.
TEST(ApplyKeywordLineTest, TablesHoldTheirCapacityAndStopBeyondIt) {
  Tables t;
  for (std::size_t i = 0; i < kMaxNetworks; ++i) {
    ASSERT_FALSE(t.Apply("NDESC=ABC:NET").error) << i;
  }
  EXPECT_EQ(t.Apply("NDESC=ABC:NET").error, ConfigErrorKind::kTooManyNetworks);
  EXPECT_EQ(t.networks.network_count(), kMaxNetworks);

  for (std::size_t i = 0; i < kMaxRanges; ++i) {
    ASSERT_FALSE(t.Apply("NETCONF=ABC:1:2:P").error) << i;
  }
  EXPECT_EQ(t.Apply("NETCONF=ABC:1:2:P").error, ConfigErrorKind::kTooManyRanges);
  EXPECT_EQ(t.ranges.range_count(), kMaxRanges);
}

TEST(FirstMissingKeyTest, ChecksSortNumcolInputOutputInThisOrder) {
  RequiredKeysSeen seen;
  EXPECT_EQ(FirstMissingKey(seen), "SORT=");
  seen.sort = true;
  EXPECT_EQ(FirstMissingKey(seen), "NUMCOL=");
  seen.number_side = true;
  EXPECT_EQ(FirstMissingKey(seen), "INPUT=");
  seen.input = true;
  EXPECT_EQ(FirstMissingKey(seen), "OUTPUT=");
  seen.output = true;
  EXPECT_EQ(FirstMissingKey(seen), std::nullopt);
  // With SORT= and OUTPUT= both missing, the first in the fixed order is reported.
  EXPECT_EQ(FirstMissingKey({false, true, true, false}), "SORT=");
  // Every missing key, for a check that lists them all.
  EXPECT_EQ(MissingKeys({false, true, true, false}),
            (std::vector<std::string_view>{"SORT=", "OUTPUT="}));
  EXPECT_TRUE(MissingKeys({true, true, true, true}).empty());
}

}  // namespace
}  // namespace generator
