/*
 * Drives RunSort from the command line to the exit code on a fake platform, checking exit codes,
 * standard error, standard output and the files left afterwards. The table-driven tests cover
 * stderr redirection and the ESC silent mode, parameter errors ending in message 11, parameter
 * sets that sort, command files, the sign-on and line end, help and version, and memory running
 * out mid-sort. Most cases go through run_sort, whose result carries the exit code and the error
 * and output text; the last test builds its own Platform and calls RunSort directly.
 */
#include "sort/entry_sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>
#include <utility>

#include "platform/fakes/named_file_faults.h"
#include "platform/file_system_wrapper.h"
#include "sort/run_sort_test_helpers.h"

namespace sort {
namespace {

using testing::help_in_one_piece;
using testing::run_sort;

// Message 11, the last line of every run that stops on parameter errors; like the texts below it
// ends in CR LF, the line end these tests expect unless a case sets another.
const std::string kParameterErrors = "ABORT - Error(s) in command line parameter(s)\r\n";
// Redirection problems carry no ABORT prefix and do not end the run themselves; message 11 follows
// them.
const std::string kMultiple = "Multiple STDERR redirections\r\n";
const std::string kInvalid = "Invalid STDERR redirection\r\n";
// The fatal message for an input that cannot be opened, which ends the run with exit code 2.
const std::string kCannotOpenMissing = "ABORT - Unable to open \"missing\" for input\r\n";

using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Redirection with 2>name, 2>>name or 2>&- sends messages to a file or drops them; problems with
// the redirections go to whichever stream was applied, and a first argument led by ESC silences
// everything and is itself dropped.
TEST(RunSort, RedirectionAndSilentMode) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    Files before;                         // files that exist at the start
    std::vector<std::string> unwritable;  // names whose open fails
    std::string error;                    // standard error afterwards
    Files after;                          // files to check at the end (nullopt: absent)
    // Exit code 1 follows help, the report and parameter errors, 2 a failed input open, and 3 a
    // message file that cannot be created.
    int exit_code;
  } cases[] = {
      {"2>name takes the help", {"2>err.txt", "/?"}, {}, {}, "",
       {{"err.txt", help_in_one_piece()}}, 1},
      {"2> name takes the help", {"/?", "2>", "err.txt"}, {}, {}, "",
       {{"err.txt", help_in_one_piece()}}, 1},
      {"2>>name appends", {"2>>log", "/Q"}, {{"log", "old\r\n"}}, {}, "",
       {{"log", std::string("old\r\n") + "Invalid command line parameter \"/Q\"\r\n" +
                    kParameterErrors}},
       1},
      {"2>name empties the file", {"2>log", "x"}, {{"log", "old\r\n"}, {"x", "b\r\na\r\n"}},
       {}, "", {{"log", std::string()}, {"x", "a\r\nb\r\n"}}, 0},
      {"2>&- silences errors", {"2>&-", "/Q"}, {}, {}, "", {}, 1},
      {"2>&- silences the help", {"/?", "2>&-"}, {}, {}, "", {}, 1},
      {"2>&- silences the report", {"/?", "2>&-", "/S", "x"}, {}, {}, "", {}, 1},
      {"2>a 2>b applies the first, message 20 once", {"2>a", "2>b", "x"}, {}, {}, "",
       {{"a", kMultiple + kParameterErrors}, {"b", std::nullopt}}, 1},
      {"bare 2> last", {"/R", "2>"}, {}, {}, kInvalid + kParameterErrors,
       {}, 1},
      {"invalid 2>&x", {"2>&x"}, {}, {}, kInvalid + kParameterErrors, {}, 1},
      {"problems most recent first", {"2>a", "2>&x", "2>"}, {}, {}, "",
       {{"a", kMultiple + kInvalid + kMultiple + kInvalid + kParameterErrors}},
       1},
      {"redirection problem with /? gives the report", {"2>a", "2>b", "/?"}, {}, {}, "",
       {{"a", kMultiple +
                  "\r\nWith the present parameters,   it  would sort from STDIN to STDOUT"
                  "\r\nError(s) in command line parameter(s) detected -- no sort would"
                  " be performed\r\nRecords are variable length ASCII\r\n\r\n"
                  "Key fields in descending order of importance are:\r\n"
                  "  Field  Pos   Len Type\r\n\r\n      1    1 65535 ASCII    \r\n\r\n"}},
       1},
      {"uncreatable file: message 13 on standard error", {"2>bad", "/?"}, {}, {"bad"},
       "ABORT - Unable to create \"bad\" for output\r\n", {}, 3},
      {"message 13 ends the reporting", {"2>bad", "2>b", "2>&x"}, {}, {"bad"},
       kMultiple + kInvalid + kMultiple +
           "ABORT - Unable to create \"bad\" for output\r\n",
       {{"b", std::nullopt}}, 3},
      {"ESC silences and is not parsed", {"\x1b/Q", "/?"}, {}, {}, "", {}, 1},
      {"ESC silences errors", {"\x1b", "/Q"}, {}, {}, "", {}, 1},
      {"ESC: 2> is a file name", {"\x1b", "/?", "2>x"}, {}, {}, "",
       {{"x", std::nullopt}}, 1},
      {"ESC silences a fatal message", {"\x1b", "missing"}, {}, {}, "", {}, 2},
      {"ESC later is an ordinary argument", {"missing", "\x1b"}, {}, {},
       kCannotOpenMissing, {}, 2},
      {"after --, 2>x is a file name", {"2>err", "/?", "--", "2>x"}, {}, {}, "",
       {{"err", std::string() +
                    "\r\nWith the present parameters,   it  would sort \"2>x\" in-place"
                    "\r\nRecords are variable length ASCII"
                    "\r\n\r\nKey fields in descending order of importance are:\r\n"
                    "  Field  Pos   Len Type\r\n\r\n      1    1 65535 ASCII    \r\n\r\n"},
        {"x", std::nullopt}},
       1},
  };
  // With a redirection problem, /? gives the evaluation report with its no-sort line instead of
  // the help screen, because the problem marks the parameters as erroneous. When "bad" cannot be
  // created, the problems found so far and the create message go to standard error, the run stops
  // at exit code 3 without message 11, and later redirections such as 2>b create nothing.
  for (const auto& c : cases) {
    // A fresh fake for each case, so files and text from one case never reach the next.
    platform::FakePlatform fake;
    platform::NamedFileFaults faults(fake.files);
    // with_faults uses the fault layer for its files, so opens of the names in `unwritable` fail
    // with access denied.
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);
    // Every `before` entry holds contents; nullopt appears only in `after` lists.
    for (const auto& [name, contents] : c.before) fake.files.SetFile(name, *contents);
    for (const auto& name : c.unwritable) {
      faults.FailOpensOf(name, platform::StatusCode::kAccessDenied);
    }
    // The faulty platform runs the sort, and `fake` is passed along with it; its files are read
    // back below.
    const auto run = run_sort(c.arguments, fake, with_faults);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.label;
    EXPECT_EQ(run.error, c.error) << c.label;
    for (const auto& [name, contents] : c.after) {
      EXPECT_EQ(fake.files.FileContents(name), contents) << c.label << ": " << name;
    }
  }
}

// Each case's own messages come first, then message 11, with exit code 1. A key given with no
// length is named with 65535, four file names give the three-names message twice, and /4.1 after
// /D3\N is an invalid delimited field.
TEST(RunSort, ParameterErrorsEndWithMessage11) {
  const struct {
    std::vector<std::string> arguments;
    std::string messages;  // between the sign-on and message 11
  } cases[] = {
      {{"/D3", "/D4"},
       "Multiple /D parameters encountered\r\nInvalid command line parameter \"/D4\"\r\n"},
      {{"/D", "/D4"},
       "Multiple /D parameters encountered\r\nInvalid command line parameter \"/D4\"\r\n"},
      {{"/D/D"},
       "Multiple /D parameters encountered\r\nInvalid command line parameter \"/D/D\"\r\n"},
      {{"/D1", "/D1"},
       "Multiple /D parameters encountered\r\nInvalid command line parameter \"/D1\"\r\n"},
      {{"", "out.txt"}, "Invalid command line parameter \"\"\r\n"},
      {{"in.txt", ""}, "Invalid command line parameter \"\"\r\n"},
      {{"/T", "/F80"},
       "/D, /F and /T parameters are incompatible\r\n"
       "Invalid command line parameter \"/F80\"\r\n"},
      {{"/t", "/t"},
       "Multiple /T parameters encountered\r\nInvalid command line parameter \"/t\"\r\n"},
      {{"/F"}, "/F<length> parameter with invalid <length>\r\n"},
      {{"/F0"}, "/F<length> parameter with invalid <length>\r\n"},
      {{"/5:3X"}, "Invalid field type \"X\" in \"/5:3X\"\r\n"},
      {{"/L5:3A"}, "Invalid command line parameter \"/L5:3A\"\r\n"},
      {{"/5:3AB"}, "Invalid command line parameter \"/5:3AB\"\r\n"},
      {{"/R/Q"}, "Invalid command line parameter \"/R/Q\"\r\n"},
      {{"/"}, "Invalid command line parameter \"/\"\r\n"},
      {{"//"}, "Invalid command line parameter \"//\"\r\n"},
      {{"a", "b", "c", "d"}, "Three file names specified\r\nThree file names specified\r\n"},
      {{"@missing"}, "Unable to open connamd file \"missing\"\r\n"},
      {{"/F80", "/75:10"}, "Keyfield \"75:10\" extends beyond end of record\r\n"},
      {{"/F80", "/81"}, "Keyfield \"81:65535\" begins beyond end of record\r\n"},
      {{"/3.1:5"}, "Invalid delimited field specification - \"3.1:5\"\r\n"},
      {{"/D3\\N", "/4.1"}, "Invalid delimited field specification - \"4.1:65535\"\r\n"},
      {{"/Q", "/F80", "/81"},
       "Invalid command line parameter \"/Q\"\r\n"
       "Keyfield \"81:65535\" begins beyond end of record\r\n"},
  };
  // Each case runs on a default fake with no files, so "@missing" cannot be opened.
  for (const auto& c : cases) {
    const auto run = run_sort(c.arguments);
    const std::string label = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(run.exit_code, 1) << label;
    // Nothing precedes the first message: the default fake's standard error is not a terminal, so
    // no sign-on is written.
    EXPECT_EQ(run.error, c.messages + kParameterErrors) << label;
  }
}

// Each parameter set sorts: standard input to standard output, or the
// files it names, the input staying as it was unless sorted in place.
TEST(RunSort, ParameterSetsSort) {
  // Two 80-byte records for /F80 with no line ends between them. The key /75 starts at byte 75,
  // the first z or a, so fixed_a sorts first even though its first 74 bytes (y) are greater than
  // fixed_z's (x).
  const std::string fixed_z = std::string(74, 'x') + "zzzzzz";
  const std::string fixed_a = std::string(74, 'y') + "aaaaaa";
  const struct {
    std::vector<std::string> arguments;
    std::string input;  // standard input
    Files before;
    std::string output;  // standard output
    Files after;
  } cases[] = {
      {{}, "b\r\na\r\n", {}, "a\r\nb\r\n", {}},
      {{"data.txt"}, "", {{"data.txt", "b\r\na\r\n"}}, "",
       {{"data.txt", "a\r\nb\r\n"}, {"data.$$$", std::nullopt}}},
      {{"DATA.TXT", "data.txt"}, "", {{"data.txt", "b\r\na\r\n"}}, "",
       {{"data.txt", "a\r\nb\r\n"}, {"DATA.$$$", std::nullopt}}},
      {{"in.txt", "out.txt"}, "", {{"in.txt", "b\r\na\r\n"}}, "",
       {{"in.txt", "b\r\na\r\n"}, {"out.txt", "a\r\nb\r\n"}}},
      {{"/R"}, "a\r\nb\r\n", {}, "b\r\na\r\n", {}},
      {{"/N\\r\\l"}, "b\r\na\r\n", {}, "a\r\nb\r\n", {}},
      {{"/N"}, "b\r\na\r\n", {}, "a\r\nb\r\n", {}},
      {{"/N\\n"}, "b\r\na\r\n", {}, "a\r\nb\r\n", {}},
      {{"/N\\l"}, "b\na\n", {}, "a\nb\n", {}},
      {{"/D3\\N", "/3.1"}, "x\r\n1\r\nb\r\ny\r\n2\r\na\r\n", {},
       "y\r\n2\r\na\r\nx\r\n1\r\nb\r\n", {}},
      // A field that no record has leaves every record equal: input order.
      {{"/D;", "/9.1"}, "b;1\r\na;2\r\n", {}, "b;1\r\na;2\r\n", {}},
      {{"/T", "/40.1"}, "b\r\n\r\na\r\n\r\n", {}, "b\r\n\r\na\r\n\r\n", {}},
      {{"/T", "/2.1"}, "x\r\nb\r\n\r\ny\r\na\r\n\r\n", {},
       "y\r\na\r\n\r\nx\r\nb\r\n\r\n", {}},
      {{"/F80", "/75"}, fixed_z + fixed_a, {}, fixed_a + fixed_z, {}},
      {{"@@list"}, "", {{"@list", "b\r\na\r\n"}}, "", {{"@list", "a\r\nb\r\n"}}},
  };
  // Two names differing only in case are one file, sorted in place through DATA.$$$, which is gone
  // afterwards. With /D3\N each record is three lines and /3.1 keys on the first character of the
  // third line, b against a, so the y record moves first. Under /T a record ends at an empty line,
  // and /2.1 keys on its second line the same way. "@@list" names the file "@list".
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    // Cases that name no file read this input and write to standard output; cases that name files
    // leave both empty.
    fake.streams.SetInput(c.input);
    for (const auto& [name, contents] : c.before) fake.files.SetFile(name, *contents);
    const auto run = run_sort(c.arguments, fake);
    const std::string label = ::testing::PrintToString(c.arguments);
    // Every set sorts, so each run ends with exit code 0 and nothing on standard error.
    EXPECT_EQ(run.exit_code, 0) << label;
    EXPECT_EQ(run.error, std::string()) << label;
    EXPECT_EQ(fake.streams.output(), c.output) << label;
    for (const auto& [name, contents] : c.after) {
      EXPECT_EQ(fake.files.FileContents(name), contents) << label << ": " << name;
    }
  }
}

TEST(RunSort, StatisticsGoToTheMessageStreamNotTheOutput) {
  platform::FakePlatform fake;
  fake.streams.SetInput("b\r\na\r\n");
  // "/R/S/1:5" packs three switches into one argument. The record count from /S goes to standard
  // error, right-aligned, and standard output holds only the records in reverse order.
  const auto run = run_sort({"/R/S/1:5"}, fake);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(fake.streams.output(), "b\r\na\r\n");
  EXPECT_NE(run.error.find("         2 records sorted\r\n"), std::string::npos) << run.error;
}

TEST(RunSort, EvaluationOpensNoFile) {
  platform::FakePlatform fake;
  fake.files.SetFile("in.txt", "b\r\na\r\n");
  // With /? the report names both files, yet the sort itself never runs.
  const auto run = run_sort({"/?", "in.txt", "out.txt"}, fake);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.error.find("from \"in.txt\" to \"out.txt\""), std::string::npos);
  // Zero opens means even in.txt was never read, and out.txt is not created.
  EXPECT_EQ(fake.files.open_calls(), 0);
  EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"in.txt"});
}

TEST(RunSort, EndOfSwitchesAloneIsNoParameter) {
  // A lone "--" ends the switches without adding a parameter, so /? still finds none and gives the
  // help screen rather than the report.
  const auto run = run_sort({"/?", "--"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.error, help_in_one_piece());
}

// ";;" starts a comment to the end of the line, but a single ";" is part of a name, and "@#"
// deletes the command file after reading it. A nested command file is read in full before the rest
// of the outer line, so "first" becomes the input and "second" the output. Redirection is not
// recognised inside command files.
TEST(RunSort, CommandFiles) {
  const struct {
    const char* label;
    Files files;
    std::vector<std::string> arguments;
    std::string error;
    int exit_code;
    Files after;
  } cases[] = {
      {"/R then a comment", {{"args", "/R x ;; /Q is only a comment\r\n"}, {"x", "a\r\nb\r\n"}},
       {"@args"}, std::string(), 0, {{"x", "b\r\na\r\n"}}},
      {"@# deletes the file after reading", {{"args.tmp", "x\r\n"}, {"x", "b\r\na\r\n"}},
       {"@#args.tmp"}, std::string(), 0, {{"args.tmp", std::nullopt}, {"x", "a\r\nb\r\n"}}},
      {"a;b is one file name", {{"args", "a;b c d\r\n"}}, {"@args"},
       "Three file names specified\r\n" + kParameterErrors, 1, {}},
      {"/? inside counts as /?", {{"args", "/?\r\n"}}, {"@args"},
       help_in_one_piece(), 1, {}},
      {"nested file read in full, then the rest of the line",
       {{"outer", "/? @inner second\r\n"}, {"inner", "first\r\n"}},
       {"@outer"},
       "\r\nWith the present parameters,   it  would sort \r\n"
                   "   from \"first\" to \"second\"\r\nRecords are variable length ASCII"
                   "\r\n\r\nKey fields in descending order of importance are:\r\n"
                   "  Field  Pos   Len Type\r\n\r\n      1    1 65535 ASCII    \r\n\r\n",
       1, {}},
      {"2> in a command file is a file name", {{"args", "/? 2>x\r\n"}}, {"@args"},
       "\r\nWith the present parameters,   it  would sort \"2>x\" in-place"
                   "\r\nRecords are variable length ASCII"
                   "\r\n\r\nKey fields in descending order of importance are:\r\n"
                   "  Field  Pos   Len Type\r\n\r\n      1    1 65535 ASCII    \r\n\r\n",
       1, {{"x", std::nullopt}}},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    for (const auto& [name, contents] : c.files) fake.files.SetFile(name, *contents);
    const auto run = run_sort(c.arguments, fake);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.label;
    EXPECT_EQ(run.error, c.error) << c.label;
    for (const auto& [name, contents] : c.after) {
      EXPECT_EQ(fake.files.FileContents(name), contents) << c.label << ": " << name;
    }
  }
}

// The sign-on clears a band of a terminal; in a file or a pipe it would
// only be blanks. On this system every message line ends in LF alone.
TEST(RunSort, SignOnOnlyOnATerminalAndTheLineEndOfThePlatform) {
  // With LF line ends the sign-on is an empty line, then runs of 136, 54 and 79 spaces, each
  // closed by the platform's line end; testing::sign_on() supplies the CR LF form.
  const struct {
    const char* label;
    bool terminal;
    std::string line_end;
    std::string error;
  } cases[] = {
      {"terminal, CR LF", true, "\r\n", testing::sign_on() + "ABORT - Unable to open \"missing\" for input\r\n"},
      {"file, CR LF", false, "\r\n", kCannotOpenMissing},
      {"terminal, LF", true, "\n",
       std::string("\n") + std::string(136, ' ') + "\n" + std::string(54, ' ') + "\n" + std::string(79, ' ') +
           "\nABORT - Unable to open \"missing\" for input\n"},
      {"file, LF", false, "\n", "ABORT - Unable to open \"missing\" for input\n"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    // Whether standard error is a terminal decides whether the sign-on is written.
    fake.streams.SetCharacterDevice(platform::StreamId::kError, c.terminal);
    fake.streams.SetLineEnd(c.line_end);
    // No file named "missing" exists, so each case ends on the same fatal open message with exit
    // code 2.
    const auto run = run_sort({"missing"}, fake);
    EXPECT_EQ(run.exit_code, 2) << c.label;
    EXPECT_EQ(run.error, c.error) << c.label;
  }
}

// "--help" acts as /? and exits with 1. "--version" writes only the version line, to standard
// output, and exits with 0 even after a file name, which is never opened. After "--" both are file
// names, whose opens fail with exit code 2.
TEST(RunSort, HelpAndVersionAsThisSystemSpellsThem) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
    std::string output;
    int exit_code;
  } cases[] = {
      {{"--help"}, help_in_one_piece(), "", 1},
      {{"--version"}, "", "TMARKSRT " TIDEMARK_VERSION "\r\n", 0},
      {{"x", "--version"}, "", "TMARKSRT " TIDEMARK_VERSION "\r\n", 0},
      // After "--" both are file names.
      {{"--", "--help"}, "ABORT - Unable to open \"--help\" for input\r\n", "", 2},
      {{"--", "--version"}, "ABORT - Unable to open \"--version\" for input\r\n", "", 2},
  };
  for (const auto& c : cases) {
    const auto run = run_sort(c.arguments);
    // The last argument labels a failure, since it is the switch each case is about.
    EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments.back();
    EXPECT_EQ(run.error, c.error) << c.arguments.back();
    EXPECT_EQ(run.output, c.output) << c.arguments.back();
  }
}

// Memory that runs out where no check expects it ends the run like any
// fatal error: message 16, exit code 6, no work file and no merge files.
TEST(RunSort, MemoryRunningOutEndsWithInsufficientMemoryAndNothingLeft) {
  // Write throws std::bad_alloc at its first call, standing for memory that runs out in the middle
  // of the sort.
  class ExhaustingFile : public platform::ByteFileWrapper {
   public:
    using ByteFileWrapper::ByteFileWrapper;
    // The exception leaves Write without a status and unwinds until RunSort catches
    // std::bad_alloc.
    platform::Status Write(const char*, std::size_t) override { throw std::bad_alloc(); }
  };
  class ExhaustingFiles : public platform::FileSystemWrapper {
   public:
    using FileSystemWrapper::FileSystemWrapper;

   protected:
    // Only names ending in "$$$", such as DATA.$$$, the work file of an in-place sort, are
    // wrapped; every other file comes back as it was opened.
    std::unique_ptr<platform::ByteFile> WrapFile(std::string_view name,
                                                 std::unique_ptr<platform::ByteFile> file) override {
      if (!name.ends_with("$$$")) return file;
      return std::make_unique<ExhaustingFile>(std::move(file));
    }
  };
  platform::FakePlatform fake;
  std::string input;
  // The values i * 7919 modulo 100003 come out unordered: i = 12 gives 95028 and i = 13 gives
  // 2944. Lines are added until the input reaches 1,500,000 bytes.
  for (int i = 0; input.size() < 1'500'000; ++i) input += std::to_string(i * 7919 % 100'003) + "\r\n";
  fake.files.SetFile("DATA.TXT", input);
  ExhaustingFiles files(fake.files);
  // The fake's parts with only the file system swapped for ExhaustingFiles, so DATA.TXT reads
  // normally.
  platform::Platform platform{fake.screen,      files,           fake.streams,
                              fake.processes,   fake.environment, fake.clock,
                              fake.interrupts};
  // An in-place sort of DATA.TXT; the throw reaches RunSort, which ends the run through the
  // insufficient-memory fatal message.
  EXPECT_EQ(RunSort({"DATA.TXT"}, platform), 6);
  EXPECT_EQ(fake.streams.error(), "ABORT - Insufficient memory\r\n");
  // Nothing had replaced DATA.TXT when the throw came, so its contents are unchanged.
  EXPECT_EQ(fake.files.FileContents("DATA.TXT"), input);
  // Only DATA.TXT remains and no directory exists, so the work file and any work directory were
  // removed as the sort unwound.
  EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"DATA.TXT"});
  EXPECT_TRUE(fake.files.DirNames().empty());
}

}  // namespace
}  // namespace sort
