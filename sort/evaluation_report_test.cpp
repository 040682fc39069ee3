/*
 * Checks the evaluation report byte for byte through run_sort, which runs the whole program and
 * returns its exit code and what it wrote to standard error. One test pins the complete layout for
 * a worked example. A table test assembles each expected report from shared pieces: heading, file
 * phrase, optional no-sort line, record text, key heading, key rows and closing CR LF. Every /?
 * run is expected to exit with 1, and a last test pins same_file_name's case rule.
 */
#include "sort/evaluation_report.h"

#include <gtest/gtest.h>

#include "sort/run_sort_test_helpers.h"

namespace sort {
namespace {

using testing::run_sort;

// Shared pieces of every report; each piece starts with the CR LF that ends the line before it.
const std::string kWouldSort = "\r\nWith the present parameters,   it  would sort ";
const std::string kNoSort =
    "\r\nError(s) in command line parameter(s) detected -- no sort would be performed";
const std::string kKeyHeading =
    "\r\n\r\nKey fields in descending order of importance are:\r\n"
    "  Field  Pos   Len Type\r\n\r\n";
// The single key used when none is given: field 1, column 1, open length 65535, ascending ASCII.
const std::string kDefaultKeyRow = "      1    1 65535 ASCII    \r\n";
const std::string kStdinToStdout = "from STDIN to STDOUT";
const std::string kCrLfName = "\"CARRIAGE RETURN, LINE FEED\"";

TEST(EvaluationReport, WorkedExampleByteForByte) {
  // /1:2 gives an ascending ASCII key of length 2 at column 1, and /-5:30L gives a descending
  // lexical key of length 30 at column 5. Rows appear in the order the keys were given.
  const auto run = run_sort({"/?", "CONF.DAT", "CONF.SRT", "/1:2", "/-5:30L"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.error,
            std::string() +
                "\r\n"
                "With the present parameters,   it  would sort \r\n"
                "   from \"CONF.DAT\" to \"CONF.SRT\"\r\n"
                "Records are variable length ASCII\r\n"
                "\r\n"
                "Key fields in descending order of importance are:\r\n"
                "  Field  Pos   Len Type\r\n"
                "\r\n"
                "      1    1     2 ASCII    \r\n"
                "      1    5    30 Lexical  Descending\r\n"
                "\r\n");
}

TEST(EvaluationReport, DescribesEachKindOfParameterSet) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;  // after /?
    std::string before;                  // messages before the report
    std::string files;
    // True when parameter errors were recorded; the no-sort line then follows the file phrase with
    // no line between.
    bool no_sort;
    // Text after "Records are ", which may span lines, such as the newline note or the terminator
    // line.
    std::string records;
    // Under a fixed length, an open key length is cut to the room left. /F80 /75 gives 80 - 74 =
    // 6, and /F80 alone gives 80. A rejected key such as /F80 /81 or field 4 of /D3\N is still
    // listed as given.
    std::string key_rows;
  } cases[] = {
      {"one name sorts in place", {"CONF.DAT"}, "", "\"CONF.DAT\" in-place", false,
       "variable length ASCII", kDefaultKeyRow},
      {"same name in other case is in place", {"CONF.DAT", "conf.dat"}, "",
       "\"CONF.DAT\" in-place", false, "variable length ASCII", kDefaultKeyRow},
      {"/R alone: one descending key", {"/R"}, "", kStdinToStdout, false,
       "variable length ASCII", "      1    1 65535 ASCII    Descending\r\n"},
      {"/N; names the newline", {"/N;"}, "", kStdinToStdout, false,
       "variable length ASCII\r\nThe \"NEWLINE sequence\" is redefined as \";\"",
       kDefaultKeyRow},
      {"/N\\l is LINE FEED", {"/N\\l"}, "", kStdinToStdout, false,
       "variable length ASCII\r\nThe \"NEWLINE sequence\" is redefined as \"LINE FEED\"",
       kDefaultKeyRow},
      {"/N\\r\\l is the default, no note", {"/N\\r\\l"}, "", kStdinToStdout, false,
       "variable length ASCII", kDefaultKeyRow},
      {"/T. ends with a line of '.'", {"/T."}, "", kStdinToStdout, false,
       "multiple lines ending with a line containing \".\"", kDefaultKeyRow},
      {"/T ends with an empty line", {"/T"}, "", kStdinToStdout, false,
       "multiple lines ending with an empty line", kDefaultKeyRow},
      {"/T with /N; notes the newline", {"/T", "/N;"}, "", kStdinToStdout, false,
       "multiple lines ending with an empty line\r\n"
       "The \"NEWLINE sequence\" is redefined as \";\"",
       kDefaultKeyRow},
      {"/D3\\N counts newline fields", {"/D3\\N"}, "", kStdinToStdout, false,
       "3 fields delimited by " + kCrLfName, kDefaultKeyRow},
      {"/N; /D2\\N fields end with ';'", {"/N;", "/D2\\N"}, "", kStdinToStdout, false,
       "2 fields delimited by \";\"", kDefaultKeyRow},
      {"/D5; shows no count", {"/D5;"}, "", kStdinToStdout, false,
       "a variable number of fields delimited by \";\"\r\n"
       "Each record is terminated by " + kCrLfName,
       kDefaultKeyRow},
      {"/D\\t names TAB", {"/D\\t"}, "", kStdinToStdout, false,
       "a variable number of fields delimited by \"TAB\"\r\n"
       "Each record is terminated by " + kCrLfName,
       kDefaultKeyRow},
      {"delimiter byte 7 is ??", {"/D\x07"}, "", kStdinToStdout, false,
       "a variable number of fields delimited by \"??\"\r\n"
       "Each record is terminated by " + kCrLfName,
       kDefaultKeyRow},
      {"/F80 /75 cuts the key", {"/F80", "/75"}, "", kStdinToStdout, false,
       "fixed length, 80 bytes per record", "      1   75     6 ASCII    \r\n"},
      {"/F80 /1 is the whole record", {"/F80"}, "", kStdinToStdout, false,
       "fixed length, 80 bytes per record", "      1    1    80 ASCII    \r\n"},
      {"a length above 32767 shows as it is", {"/F40000"}, "", kStdinToStdout, false,
       "fixed length, 40000 bytes per record", "      1    1 40000 ASCII    \r\n"},
      {"/X3 without its file still counts", {"/X3"}, "", kStdinToStdout, false,
       "variable length ASCII", kDefaultKeyRow},
      {"/Q: error first, then no sort", {"/Q"},
       "Invalid command line parameter \"/Q\"\r\n", kStdinToStdout, true,
       "variable length ASCII", kDefaultKeyRow},
      {"/F80 /81: key error, key shown as given", {"/F80", "/81"},
       "Keyfield \"81:65535\" begins beyond end of record\r\n", kStdinToStdout, true,
       "fixed length, 80 bytes per record", "      1   81 65535 ASCII    \r\n"},
      {"/D3\\N /4.1 rejects the field", {"/D3\\N", "/4.1", "/3.1"},
       "Invalid delimited field specification - \"4.1:65535\"\r\n", kStdinToStdout, true,
       "3 fields delimited by " + kCrLfName,
       "      4    1 65535 ASCII    \r\n      3    1 65535 ASCII    \r\n"},
  };
  for (const auto& c : cases) {
    // Each case runs with /? first, so the program reports instead of sorting.
    std::vector<std::string> arguments = {"/?"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const auto run = run_sort(arguments);
    EXPECT_EQ(run.exit_code, 1) << c.label;
    EXPECT_EQ(run.error, c.before + kWouldSort + c.files +
                             (c.no_sort ? kNoSort : "") + "\r\nRecords are " + c.records +
                             kKeyHeading + c.key_rows + "\r\n")
        << c.label;
  }
}

TEST(SameFileName, IgnoresLetterCaseOnly) {
  EXPECT_TRUE(same_file_name("DATA.TXT", "data.txt"));
  // Two empty names count as the same.
  EXPECT_TRUE(same_file_name("", ""));
  EXPECT_FALSE(same_file_name("DATA.TXT", "DATA.TX"));
  EXPECT_FALSE(same_file_name("DATA.TXT", ".\\DATA.TXT"));
  // Only ASCII letter case is expected to be ignored; these bytes above 127 must stay unequal.
  EXPECT_FALSE(same_file_name("A\xC1", "a\xE1"));
}

}  // namespace
}  // namespace sort
