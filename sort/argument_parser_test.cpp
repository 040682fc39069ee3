/*
 * Checks ArgumentParser, parse_escape and parse_number against in-memory file systems. Most tests
 * feed arguments through parse_argument in order, fold each result with add_to_parameter_state as
 * the entry sequence does, and compare three things: the messages written, the final
 * ParameterState and a one-line summary of the SortParameters that changed. The fixture's parser
 * reaches files through a WrapperStack over a MemFileSystem, so a test can push OpenFileLimit,
 * DiskSpaceLimit or NamedFileFaults in between. Command files are in-memory files, and StreamFile
 * models a pipe or device that has no size. The last test calls complete_parameters to check the
 * defaults.
 */
#include "sort/argument_parser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fakes/fake_streams.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/open_file_limit.h"
#include "platform/fakes/status_matchers.h"
#include "platform/fakes/wrapper_stack.h"
#include "sort/messages.h"

namespace sort {
namespace {

using enum ParameterState;

// Spells each RecordFormat the way the expected strings write it after "format=".
std::string format_name(RecordFormat format) {
  switch (format) {
    case RecordFormat::kUnset: return "Unset";
    case RecordFormat::kPlainLines: return "PlainLines";
    case RecordFormat::kKeyedLines: return "KeyedLines";
    case RecordFormat::kMultiLine: return "MultiLine";
    case RecordFormat::kDelimited: return "Delimited";
    case RecordFormat::kFixedLength: return "FixedLength";
  }
  // Reached only for a value that none of the cases above names.
  return "?";
}

// The parameters that differ from their initial values, in one line, so a
// table row names what an argument changed and shows anything else it
// changed by mistake. A key reads field.column:length, type, direction; a
// character sequence its character codes joined by "+", or "none".
std::string changed_parameters(const SortParameters& p) {
  // A default-constructed SortParameters holds the initial values, so an unchanged field adds
  // nothing and an untouched parser yields "".
  const SortParameters initial;
  std::string out;
  // Values are widened to long so that bool, int and enum fields share one helper.
  auto add = [&](const std::string& name, long value, long initial_value) {
    if (value != initial_value) out += " " + name + "=" + std::to_string(value);
  };
  auto add_sequence = [&](const std::string& name, const Newline& value,
                          const Newline& initial_value) {
    if (value == initial_value) return;
    std::string codes;
    // Each byte goes through unsigned char so that codes above 127 print as 128-255 rather than
    // negative; a CR LF newline prints as 13+10.
    for (const char byte : value.bytes()) {
      if (!codes.empty()) codes += "+";
      codes += std::to_string(static_cast<unsigned char>(byte));
    }
    // A sequence that differs from its initial value but holds no bytes prints as "none", as /D3\N
    // leaves the delimiter.
    out += " " + name + "=" + (codes.empty() ? "none" : codes);
  };
  if (p.record_format != initial.record_format) out += " format=" + format_name(p.record_format);
  add("reverse", p.reverse_all, initial.reverse_all);
  add("evaluate", p.evaluate_only, initial.evaluate_only);
  add("report", static_cast<long>(p.report_level), static_cast<long>(initial.report_level));
  add_sequence("newline", p.newline, initial.newline);
  add_sequence("delimiter", p.field_delimiter, initial.field_delimiter);
  add("end", p.end_line_char, initial.end_line_char);
  add("last_field", p.last_field_index, initial.last_field_index);
  add("fixed", p.fixed_length, initial.fixed_length);
  // The names are checked against empty rather than the initial object, which shows them only once
  // a file name was taken.
  if (!p.input_name.empty()) out += " in=" + p.input_name;
  if (!p.output_name.empty()) out += " out=" + p.output_name;
  // A key prints as field.column:length, then L or A, then + or -. /3.2:4L is stored one less in
  // field and column and prints as key=2.1:4L+.
  for (const KeyField& key : p.key_fields) {
    out += " key=" + std::to_string(key.field) + "." + std::to_string(key.column) + ":" +
           std::to_string(key.length) + (key.type == KeyType::kLexical ? "L" : "A") +
           (key.ascending ? "+" : "-");
  }
  // Every item starts with a space; substr(1) drops the first one.
  return out.empty() ? out : out.substr(1);
}

// What parsing `arguments` in order did: the messages, the parameter
// state the results add up to, and the parameters that changed.
struct ParseOutcome {
  std::string messages;
  ParameterState state = ParameterState::kNoneGiven;
  std::string parameters;
};

// Each call builds its own stream, Messages, parameters and parser, so rows never share parser
// state; only the file system passed in is shared.
ParseOutcome parse_in_order(const std::vector<std::string>& arguments,
                            platform::FileSystem& files) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  SortParameters parameters;
  ArgumentParser parser(parameters, messages, files);
  ParseOutcome outcome;
  for (const std::string& argument : arguments) {
    // The same fold the entry sequence uses: any error makes kErrors final, and a result holding
    // only /? leaves the state unchanged.
    outcome.state = add_to_parameter_state(outcome.state, parser.parse_argument(argument));
  }
  outcome.messages = stream.contents();
  outcome.parameters = changed_parameters(parameters);
  return outcome;
}

// Fixture for tests that make several calls on one parser and read its accumulated output through
// written().
class ArgumentParserTest : public ::testing::Test {
 protected:
  // Every argument through parse_argument, the results folded into a
  // parameter state as the entry sequence does.
  ParameterState parse(const std::vector<std::string>& arguments) {
    ParameterState state = ParameterState::kNoneGiven;
    for (const std::string& argument : arguments) {
      state = add_to_parameter_state(state, parser_.parse_argument(argument));
    }
    return state;
  }

  // Everything written since the fixture was built, so later calls in a test append to earlier
  // messages.
  const std::string& written() const { return stream_.contents(); }

  platform::MemFileSystem files_;
  platform::WrapperStack faults_{files_};  // what the parser sees
  platform::StringFile stream_;
  Messages messages_{&stream_, nullptr};
  SortParameters parameters_;
  // parser_ is declared last because it holds references to parameters_, messages_ and faults_;
  // members are built in declaration order.
  ArgumentParser parser_{parameters_, messages_, faults_};
};

// The exact texts Messages writes, CR LF included; the 6 in message6 is used here only as a name.
std::string message6(const std::string& argument) {
  return "Invalid command line parameter \"" + argument + "\"\r\n";
}
const std::string kMessage4 = "/D, /F and /T parameters are incompatible\r\n";
const std::string kMessage5 = "/F<length> parameter with invalid <length>\r\n";
std::string message3(char letter) {
  return std::string("Multiple /") + letter + " parameters encountered\r\n";
}

struct ParseCase {
  std::vector<std::string> arguments;
  std::string messages;
  ParameterState state;
  // state is the fold of every argument's result, not the last result alone.
  std::string parameters;  // as changed_parameters shows them
};

// Worked rows: in /D3 then /D4, the first sets Delimited with last_field 2 (one less than 3), the
// second is reported as a repeat and as invalid, and 2 remains. In /F0 then /F80 only the bad
// length is reported, and 80 is still accepted. Four file names give two "Three file names"
// messages, one for each name after the second. "--" alone changes nothing and counts for nothing.
// After "--" a second "--" becomes the input name. /F70000 and /F-5 are refused outright rather
// than wrapped or negated.
const std::vector<ParseCase> kParseCases = {
    // Format switches, repeats and conflicts.
    {{"/D3", "/D4"}, message3('D') + message6("/D4"), kErrors, "format=Delimited last_field=2"},
    {{"/D", "/D4"}, message3('D') + message6("/D4"), kErrors, "format=Delimited"},
    {{"/D/D"}, message3('D') + message6("/D/D"), kErrors, "format=Delimited"},
    {{"/D1/D1"}, message3('D') + message6("/D1/D1"), kErrors, "format=Delimited"},
    {{"/D3/D3"}, message3('D') + message6("/D3/D3"), kErrors, "format=Delimited last_field=2"},
    {{"/F80", "/D"}, kMessage4 + message6("/D"), kErrors, "format=FixedLength fixed=80"},
    {{"/T", "/F80"}, kMessage4 + message6("/F80"), kErrors, "format=MultiLine"},
    {{"/T", "/t;"}, message3('T') + message6("/t;"), kErrors, "format=MultiLine"},
    {{"/F80", "/f90"}, message3('F') + message6("/f90"), kErrors, "format=FixedLength fixed=80"},
    {{"/F"}, kMessage5, kErrors, ""},
    {{"/F0", "/F80"}, kMessage5, kErrors, "format=FixedLength fixed=80"},
    {{"/Fx"}, kMessage5 + message6("/Fx"), kErrors, ""},
    {{"/R/D3/R"}, "", kGiven, "format=Delimited reverse=1 last_field=2"},
    {{"/D4\\t"}, "", kGiven, "format=Delimited delimiter=9 last_field=3"},
    {{"/D3\\N"}, "", kGiven, "format=Delimited delimiter=none last_field=2"},
    {{"/D;"}, "", kGiven, "format=Delimited delimiter=59"},
    {{"/D-"}, "", kGiven, "format=Delimited delimiter=45"},
    {{"/D1"}, "", kGiven, "format=Delimited"},
    {{"/T."}, "", kGiven, "format=MultiLine end=46"},
    {{"/T"}, "", kGiven, "format=MultiLine"},
    {{"/T\\n"}, "", kGiven, "format=MultiLine"},
    {{"/F65535"}, "", kGiven, "format=FixedLength fixed=65535"},
    // Keys.
    {{"/-"}, "", kGiven, "key=0.0:65535A-"},
    {{"/:5"}, "", kGiven, "key=0.0:5A+"},
    {{"/3.2:4L"}, "", kGiven, "key=2.1:4L+"},
    {{"/L-10"}, "", kGiven, "key=0.9:65535L-"},
    {{"/+0.0:0a"}, "", kGiven, "key=0.0:65535A+"},
    {{"/5:3l/7"}, "", kGiven, "key=0.4:3L+ key=0.6:65535A+"},
    {{"/5:3X"}, "Invalid field type \"X\" in \"/5:3X\"\r\n", kErrors, "key=0.4:3A+"},
    {{"/L5:3A"}, message6("/L5:3A"), kErrors, "key=0.4:3L+"},
    {{"/5:3AB"}, message6("/5:3AB"), kErrors, "key=0.4:3A+"},
    // Chains and stray text.
    {{"/R/S/1:5"}, "", kGiven, "reverse=1 report=1 key=0.0:5A+"},
    {{"/R/Q"}, message6("/R/Q"), kErrors, "reverse=1"},
    {{"/r/sV"}, "", kGiven, "reverse=1 report=2"},
    {{"/SX"}, message6("/SX"), kErrors, "report=1"},
    {{"/"}, message6("/"), kErrors, ""},
    {{"//"}, message6("//"), kErrors, ""},
    {{"/R/"}, message6("/R/"), kErrors, "reverse=1"},
    // Newline.
    {{"/N\\r\\l"}, "", kGiven, "newline=13+10"},
    {{"/N;"}, "", kGiven, "newline=59"},
    {{"/N"}, "", kGiven, ""},
    {{"/N\\n"}, "", kGiven, ""},
    {{"/N\\l", "/N;;"}, "", kGiven, "newline=59+59"},
    // Evaluation.
    {{"/?"}, "", kNoneGiven, "evaluate=1"},
    {{"/?/R"}, "", kGiven, "reverse=1 evaluate=1"},
    {{"/?x"}, message6("/?x"), kErrors, "evaluate=1"},
    // File names.
    {{"a", "b"}, "", kGiven, "in=a out=b"},
    {{"a", "b", "c", "d"}, "Three file names specified\r\nThree file names specified\r\n", kErrors,
     "in=a out=b"},
    {{"@@list"}, "", kGiven, "in=@list"},
    {{"2>x"}, "", kGiven, "in=2>x"},
    // An empty argument is refused, never passed over.
    {{""}, message6(""), kErrors, ""},
    {{"", "out.txt"}, message6(""), kErrors, "in=out.txt"},
    // "--" ends the switches: every later argument is a file name.
    {{"--"}, "", kNoneGiven, ""},
    {{"/R", "--", "/S", "@x"}, "", kGiven, "reverse=1 in=/S out=@x"},
    {{"--", "--", ""}, message6(""), kErrors, "in=--"},
    // Numbers that do not fit 16 bits are refused, not wrapped.
    {{"/F70000"}, message6("/F70000"), kErrors, ""},
    {{"/F-5"}, message6("/F-5"), kErrors, ""},
    {{"/D-3"}, message6("/D-3"), kErrors, ""},
    {{"/5:70000"}, message6("/5:70000"), kErrors, ""},
    {{"/--5"}, message6("/--5"), kErrors, ""},
    {{"/99999999999999999999"}, message6("/99999999999999999999"), kErrors, ""},
    {{"/R/X-1"}, message6("/R/X-1"), kErrors, "reverse=1"},
    // The diagnostic file is absent: nothing changes, the switch counts.
    {{"/X3"}, "", kGiven, ""},
    {{"/x"}, "", kGiven, ""},
};

// Each row's arguments, joined by spaces, go into SCOPED_TRACE so that a failure names the row.
TEST_F(ArgumentParserTest, ArgumentsToMessagesStateAndParameters) {
  for (const ParseCase& c : kParseCases) {
    std::string trace;
    for (const std::string& argument : c.arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    // files_ is passed with no directories in it, so here no argument starting with "/" can be
    // taken as an absolute path.
    const ParseOutcome outcome = parse_in_order(c.arguments, files_);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.state, c.state);
    EXPECT_EQ(outcome.parameters, c.parameters);
  }
}

// An argument that starts with "/" and holds another "/" may be a chain of
// switches or an absolute path; each row shows one side of such a choice.
TEST(AbsolutePaths, AreFileNamesWhenTheirDirectoryExistsAndTheyAreNoSwitchChain) {
  struct Case {
    std::vector<std::string> directories;
    std::vector<std::string> arguments;
    std::string messages;
    ParameterState state;
    std::string parameters;
  };
  // In row two, without /tmp, "/tmp/x" parses as switches: /t takes 'm' (code 109) as the end
  // character and the rest is invalid. With only /var present, /var/data/in.txt is not a path.
  // "/tmp/" is refused even though /tmp exists. "/R/S" stays a switch chain although a directory
  // /R exists, while "/R/./S" is no valid chain and becomes a file name. "/T." has no second "/",
  // so it is a switch.
  const std::vector<Case> cases = {
      {{"/tmp"}, {"/tmp/x"}, "", kGiven, "in=/tmp/x"},
      {{}, {"/tmp/x"}, message6("/tmp/x"), kErrors, "format=MultiLine end=109"},
      {{"/var/data"}, {"/var/data/in.txt", "/var/data/out.txt"}, "", kGiven,
       "in=/var/data/in.txt out=/var/data/out.txt"},
      {{"/var"}, {"/var/data/in.txt"}, message6("/var/data/in.txt"), kErrors, ""},
      {{"/tmp"}, {"/tmp/"}, message6("/tmp/"), kErrors, "format=MultiLine end=109"},
      {{"/R"}, {"/R/S"}, "", kGiven, "reverse=1 report=1"},
      {{"/R"}, {"/R/./S"}, "", kGiven, "in=/R/./S"},
      {{"/1"}, {"/1/2"}, "", kGiven, "key=0.0:65535A+ key=0.1:65535A+"},
      {{"/N"}, {"/N/X"}, "", kGiven, ""},
      {{"/T."}, {"/T."}, "", kGiven, "format=MultiLine end=46"},
      {{"/+2:5L"}, {"/+2:5L"}, "", kGiven, "key=0.1:5L+"},
      {{}, {"//"}, message6("//"), kErrors, ""},
      {{"/tmp"}, {"--", "/R", "/tmp/x"}, "", kGiven, "in=/R out=/tmp/x"},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& argument : c.arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    platform::MemFileSystem files;
    // Each row gets its own file system that holds only the listed directories.
    for (const std::string& directory : c.directories) files.AddDir(directory);
    const ParseOutcome outcome = parse_in_order(c.arguments, files);
    EXPECT_EQ(outcome.messages, c.messages);
    EXPECT_EQ(outcome.state, c.state);
    EXPECT_EQ(outcome.parameters, c.parameters);
  }
}

TEST(AbsolutePaths, AFileIsNoDirectory) {
  platform::MemFileSystem files;
  // /data exists but as a plain file, so /data/in.txt cannot be an absolute path and is parsed as
  // an invalid switch chain instead.
  files.SetFile("/data", "not a directory");
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  SortParameters parameters;
  ArgumentParser parser(parameters, messages, files);
  EXPECT_TRUE(parser.parse_argument("/data/in.txt").had_error);
  EXPECT_EQ(stream.contents(), message6("/data/in.txt"));
  EXPECT_EQ(parameters.input_name, "");
}

TEST(ParseEscape, DelimiterCharactersAndWhatTheyConsume) {
  struct Case {
    std::string text;
    std::uint16_t value;
    std::size_t consumed;
  };
  // \b gives 32. \n and \N give 0 but consume both characters, and a lone backslash at the end is
  // itself. An unknown escape such as \q or \Q yields its letter with its case kept. A bare "/" is
  // not consumed, and 0xE9 returns as 233 because the result is unsigned char.
  const std::vector<Case> cases = {
      {"", 0, 0},      {"/", 0, 0},      {"x/", 'x', 1},   {"\\t", 9, 2},
      {"\\T", 9, 2},   {"\\b", 32, 2},   {"\\f", 12, 2},   {"\\L", 10, 2},
      {"\\r", 13, 2},  {"\\n", 0, 2},    {"\\N", 0, 2},    {"\\\\", '\\', 2},
      {"\\", '\\', 1}, {"\\q", 'q', 2},  {"\\Q", 'Q', 2},  {"\\/", '/', 2},
      {"\xE9", 0xE9, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The cursor starts at position 0, so its final position is the count consumed.
    Cursor cursor{c.text};
    EXPECT_EQ(parse_escape(cursor), c.value);
    EXPECT_EQ(cursor.position, c.consumed);
  }
}

TEST(ParseNumber, SixteenBitValuesAndWhatTheyConsume) {
  struct Case {
    std::string text;
    std::uint16_t value;
    std::size_t used;
    bool fits;
  };
  // "-0" fits and uses two characters, while "-5" uses two and does not fit. A sign with no digit
  // after it ("+", "-x") uses nothing. "65536" and the twenty-digit run consume all their digits
  // and stop before "/", yet report value 0 and fits false rather than a wrapped value.
  const std::vector<Case> cases = {
      {"123x", 123, 3, true},    {"", 0, 0, true},        {"x", 0, 0, true},
      {"+5", 5, 2, true},        {"-0", 0, 2, true},      {"+", 0, 0, true},
      {"-x", 0, 0, true},        {"007", 7, 3, true},     {"65535", 65535, 5, true},
      {"65536", 0, 5, false},    {"-5", 0, 2, false},     {"99999999999999999999/", 0, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Cursor cursor{c.text};
    const ParsedNumber number = parse_number(cursor);
    EXPECT_EQ(number.value, c.value);
    EXPECT_EQ(number.used, c.used);
    EXPECT_EQ(number.fits, c.fits);
    // The cursor moves by exactly `used`, sign included, and no further.
    EXPECT_EQ(cursor.position, c.used);
  }
}

TEST_F(ArgumentParserTest, ReportSwitchIsIgnoredWithoutMessageStream) {
  // An empty MessageStream leaves nowhere to report to, so /SV still counts as given but
  // report_level stays kNone.
  messages_.set_stream(MessageStream{});
  EXPECT_EQ(parse({"/SV"}), kGiven);
  EXPECT_EQ(parameters_.report_level, ReportLevel::kNone);
}

TEST_F(ArgumentParserTest, ThirtyFirstKeyIsRefusedAndNeverStored) {
  std::vector<std::string> arguments;
  // /1 to /30 each add one key; the test expects that to fill kMaxKeyFields.
  for (int i = 1; i <= 30; ++i) arguments.push_back(std::string("/") + std::to_string(i));
  EXPECT_EQ(parse(arguments), kGiven);
  EXPECT_EQ(parameters_.key_fields.size(), kMaxKeyFields);

  // /R before the refused /31 still takes effect, since a chain is applied switch by switch.
  EXPECT_TRUE(parser_.parse_argument("/R/31").had_error);
  // /L alone is a key as well, so it too is refused once the keys are full.
  EXPECT_TRUE(parser_.parse_argument("/L").had_error);
  EXPECT_EQ(written(), message6("/R/31") + message6("/L"));
  EXPECT_EQ(parameters_.key_fields.size(), kMaxKeyFields);
  // The last stored key is still /30, column 29 (one less than written).
  EXPECT_EQ(parameters_.key_fields.back().column, 29);
  EXPECT_EQ(parameters_.reverse_all, 1);
}

TEST_F(ArgumentParserTest, LongFileNamesAreKeptWholeAndDisturbNothing) {
  const std::string input(300, 'i');
  const std::string output = "dir/" + std::string(200, 'o') + ".txt";
  // A 300-character input name and a 200-character path stay whole, and the /D3 between them is
  // still applied.
  EXPECT_EQ(parse({"/R", input, "/D3", output}), kGiven);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(changed_parameters(parameters_),
            "format=Delimited reverse=1 last_field=2 in=" + input + " out=" + output);
}

TEST_F(ArgumentParserTest, DiagnosticSwitchHoldsHandlesUntilTheParserEnds) {
  files_.SetFile(std::string(kDiagnosticFileName), "source");
  // Push returns the wrapper it added, so its count of open handles can be read; at most four may
  // be open through it.
  const platform::OpenFileLimit& handles = faults_.Push<platform::OpenFileLimit>(4);
  EXPECT_EQ(parse({"/X3"}), kGiven);
  EXPECT_EQ(handles.open_files(), 3);
  // The wrapper and the in-memory files below it both count the three handles /X3 keeps open.
  EXPECT_EQ(files_.open_files(), 3);

  // The fifth open fails at the limit: failed opens are ignored.
  EXPECT_EQ(parse({"/x2/X"}), kGiven);
  EXPECT_EQ(handles.open_files(), 4);
  EXPECT_EQ(written(), "");
}

TEST_F(ArgumentParserTest, DiagnosticHandlesCloseWithTheParser) {
  // The file is stored under a lower-case name and the parser uses files_ directly; the test
  // expects two handles while the parser lives and none once its diagnostic_files_ are destroyed
  // with it.
  files_.SetFile("tmarksrt.c", "source");
  {
    ArgumentParser parser(parameters_, messages_, files_);
    parser.parse_argument("/X2");
    EXPECT_EQ(files_.open_files(), 2);
  }
  EXPECT_EQ(files_.open_files(), 0);
}

// Command files.

TEST_F(ArgumentParserTest, CommandFileTokensCommentsAndOrderedResults) {
  // ";;" starts a comment to the line end, so /S is never read. A single ";" belongs to the token
  // "a;b", a tab separates tokens and an empty line adds nothing. The summary lists fields in
  // changed_parameters order, not reading order.
  files_.SetFile("args", "/R ;; /S is a comment\r\n a;b\t/5:3\r\n\r\n/?\r\n");
  EXPECT_EQ(parse({"@args"}), kGiven);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(changed_parameters(parameters_), "reverse=1 evaluate=1 in=a;b key=0.4:3A+");
  EXPECT_TRUE(files_.FileContents("args").has_value());
  // A plain "@" file is kept, and its handle is closed after reading.
  EXPECT_EQ(files_.open_files(), 0);
}

TEST_F(ArgumentParserTest, QueryAloneInACommandFileCountsLikeOnTheCommandLine) {
  files_.SetFile("help", "/?\r\n");
  // A file holding only /? adds nothing countable, so the state stays kNoneGiven, just as /? alone
  // on the command line.
  EXPECT_EQ(parse({"@help"}), kNoneGiven);
  EXPECT_EQ(parameters_.evaluate_only, 1);
}

TEST_F(ArgumentParserTest, HashCommandFileIsDeletedAfterReading) {
  files_.SetFile("args.tmp", "in.txt out.txt\r\n");
  // "@#" names the file after the "#" and deletes it once it has been read.
  EXPECT_EQ(parse({"@#args.tmp"}), kGiven);
  EXPECT_EQ(changed_parameters(parameters_), "in=in.txt out=out.txt");
  EXPECT_FALSE(files_.Exists("args.tmp"));
}

TEST_F(ArgumentParserTest, ErrorsInsideACommandFileMakeItsResultNegative) {
  files_.SetFile("args", "/R /Q\r\n/T /D\r\n");
  EXPECT_EQ(parse({"@args"}), kErrors);
  // /Q is invalid. /T then /D conflict, so /D is reported twice and refused, while /R and /T still
  // apply.
  EXPECT_EQ(written(), message6("/Q") + kMessage4 + message6("/D"));
  EXPECT_EQ(changed_parameters(parameters_), "format=MultiLine reverse=1");
}

TEST_F(ArgumentParserTest, MissingCommandFileIsReported) {
  // Both prefixes report the name without "@" or "@#"; parsing goes on, so the /R after them is
  // applied.
  EXPECT_EQ(parse({"@nofile", "@#gone.tmp", "/R"}), kErrors);
  EXPECT_EQ(written(),
            "Unable to open connamd file \"nofile\"\r\n"
            "Unable to open connamd file \"gone.tmp\"\r\n");
  EXPECT_EQ(parameters_.reverse_all, 1);
}

TEST_F(ArgumentParserTest, NestedCommandFileIsReadWhereItIsNamed) {
  files_.SetFile("outer", "first @inner third /R\r\n");
  files_.SetFile("inner", "second\r\n/S\r\n");
  // The inner file is read where it is named: "first" is the input, the inner "second" is the
  // output, /S applies, and "third" is a third name.
  EXPECT_EQ(parse({"@outer"}), kErrors);
  EXPECT_EQ(written(), "Three file names specified\r\n");
  EXPECT_EQ(changed_parameters(parameters_), "reverse=1 report=1 in=first out=second");
}

TEST_F(ArgumentParserTest, CommandFileLinesAreReadWholeSoNoTokenIsCut) {
  // Lines used to be taken in pieces of 79 characters, which cut any token
  // that crossed character 79 in two.
  const std::string long_name = "dir/" + std::string(200, 'n') + ".txt";
  struct Case {
    std::string label;
    std::string line;
    std::string parameters;
  };
  // Each row uses a fresh parser, because all rows rewrite the same "args" file in files_. In the
  // third row, ";;" after the long run of spaces drops /S but keeps the /R before it.
  const std::vector<Case> cases = {
      {"key across 79", std::string(75, ' ') + "/+12:5L", "key=0.11:5L+"},
      {"name across 79 and 158", std::string(70, ' ') + long_name + " out", "in=" + long_name + " out=out"},
      {"comment after 79 drops the rest of the line",
       std::string(75, ' ') + "ABCDEFGH" + std::string(71, ' ') + "/R ;; /S", "reverse=1 in=ABCDEFGH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    platform::StringFile stream;
    Messages messages(&stream, nullptr);
    SortParameters parameters;
    ArgumentParser parser(parameters, messages, files_);
    files_.SetFile("args", c.line + "\r\n");
    // No message was raised and something other than /? was given.
    EXPECT_EQ(parser.parse_argument("@args"), (ParseResult{false, true}));
    EXPECT_EQ(stream.contents(), "");
    EXPECT_EQ(changed_parameters(parameters), c.parameters);
  }
}

TEST_F(ArgumentParserTest, OverlongCommandFileLineIsAReadError) {
  // "/R " plus kMaxCommandLineLength - 3 x's makes a line of exactly the bound before its CR LF,
  // which is still accepted.
  files_.SetFile("longest", "/R " + std::string(kMaxCommandLineLength - 3, 'x') + "\r\n");
  EXPECT_EQ(parse({"@longest"}), kGiven);
  EXPECT_EQ(written(), "");

  // The second line has no line end and is two characters over the bound, which gives a read error
  // after /S on the first line was applied.
  files_.SetFile("overlong", "/S\r\n" + std::string(kMaxCommandLineLength + 2, 'x'));
  EXPECT_EQ(parse({"@overlong"}), kErrors);
  EXPECT_EQ(written(), "Error reading command file \"overlong\"\r\n");
  EXPECT_EQ(parameters_.report_level, ReportLevel::kStatistics);  // lines before it still count
}

TEST_F(ArgumentParserTest, CommandFileEndsAtCtrlZ) {
  // Byte 0x1A ends the file, so the /S and the overlong /T line after it are never read and raise
  // no read error.
  files_.SetFile("args", "/R\r\n\x1a/S\r\n/T" + std::string(kMaxCommandLineLength + 1, 'x'));
  EXPECT_EQ(parse({"@args"}), kGiven);
  EXPECT_EQ(written(), "");
  EXPECT_EQ(changed_parameters(parameters_), "reverse=1");
}

TEST_F(ArgumentParserTest, MessagesAppendedToTheCommandFileAreNotReadBack) {
  files_.SetFile("args", "/Q\r\n");
  std::unique_ptr<platform::ByteFile> append;
  // If the appended message were read back as an argument, each pass would append another; the
  // disk limit stops such a loop.
  faults_.Push<platform::DiskSpaceLimit>(4096);  // ends the loop should the file be read back
  ASSERT_OK(faults_.Open("args", platform::OpenMode::kAppend, &append));
  // Messages now go to the append handle on "args" itself, the same file being parsed.
  messages_.set_stream(MessageStream{nullptr, append.get(), false});
  EXPECT_EQ(parse({"@args"}), kErrors);
  // The file holds its line plus exactly one message, so what was appended was never read as
  // arguments.
  EXPECT_EQ(files_.FileContents("args"), "/Q\r\n" + message6("/Q"));
}

// A pipe or a device: no size to go by (it says 0, as a pipe does), and
// data until its source ends, or without end.
class StreamFile : public platform::ByteFile {
 public:
  // endless empty models a pipe with a fixed end; a set byte models a device that never ends.
  StreamFile(std::string data, std::optional<char> endless)
      : data_(std::move(data)), endless_(endless) {}
  platform::Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = std::min(n, data_.size() - position_);
    std::copy_n(data_.data() + position_, *got, buffer);
    position_ += *got;
    // Once the data runs out, an endless stream fills the whole buffer with its byte and reports
    // n, so no read ever returns 0.
    if (*got == 0 && endless_) {
      std::fill_n(buffer, n, *endless_);
      *got = n;
    }
    return platform::Status::Ok();
  }
  platform::Status Write(const char*, std::size_t) override {
    return platform::Status(platform::StatusCode::kAccessDenied, "stream: read only");
  }
  platform::Status Seek(std::uint64_t) override {
    return platform::Status(platform::StatusCode::kOther, "stream: cannot seek");
  }
  platform::Status Size(std::uint64_t* size) override {
    *size = 0;
    return platform::Status::Ok();
  }
  platform::Status Close() override { return platform::Status::Ok(); }
  platform::FileKind Kind() override { return platform::FileKind::kOther; }

 private:
  std::string data_;
  std::size_t position_ = 0;
  std::optional<char> endless_;
};

// Only the name "stream" is special; each open gets a new StreamFile starting at its first byte,
// and other names go to the in-memory files.
class FilesWithAStream : public platform::MemFileSystem {
 public:
  FilesWithAStream(std::string data, std::optional<char> endless)
      : data_(std::move(data)), endless_(endless) {}
  platform::Status Open(std::string_view name, platform::OpenMode mode,
                        std::unique_ptr<platform::ByteFile>* file) override {
    if (name != "stream") return MemFileSystem::Open(name, mode, file);
    *file = std::make_unique<StreamFile>(data_, endless_);
    return platform::Status::Ok();
  }

 private:
  std::string data_;
  std::optional<char> endless_;
};

TEST(StreamedCommandFiles, AreReadToTheirEndWithinABound) {
  const std::string kReadError = "Error reading command file \"stream\"\r\n";
  struct Case {
    std::string label;
    std::string data;
    std::optional<char> endless;
    std::string messages;
    ParameterState state;
    std::string parameters;
  };
  // kMax - 2 newlines plus "/R" make exactly kMaxStreamedCommandFileBytes bytes, which are read.
  // "/RS" is one byte more, so the read fails and that last line is not applied. In the endless
  // rows, /R on the first line is applied before the bound ends the read.
  const std::vector<Case> cases = {
      {"a pipe is read to its end", "/R\r\nin.txt\r\n/S", std::nullopt, "", kGiven,
       "reverse=1 report=1 in=in.txt"},
      {"the most a stream may hold", std::string(kMaxStreamedCommandFileBytes - 2, '\n') + "/R",
       std::nullopt, "", kGiven, "reverse=1"},
      {"one byte more", std::string(kMaxStreamedCommandFileBytes - 2, '\n') + "/RS",
       std::nullopt, kReadError, kErrors, ""},
      {"endless empty lines", "/R\r\n", '\n', kReadError, kErrors, "reverse=1"},
      {"endless zero bytes", "/R\r\n", '\0', kReadError, kErrors, "reverse=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FilesWithAStream files(c.data, c.endless);
    platform::StringFile stream;
    Messages messages(&stream, nullptr);
    SortParameters parameters;
    ArgumentParser parser(parameters, messages, files);
    // One argument, folded from kNoneGiven, as the entry sequence would fold the first argument.
    const ParameterState state = add_to_parameter_state(ParameterState::kNoneGiven, parser.parse_argument("@stream"));
    EXPECT_EQ(stream.contents(), c.messages);
    EXPECT_EQ(state, c.state);
    EXPECT_EQ(changed_parameters(parameters), c.parameters);
  }
}

TEST_F(ArgumentParserTest, SelfNamingCommandFileEndsAtTheDepthBound) {
  files_.SetFile("self", "/R @self\r\n");
  // Each level names "self" once, so only the open past kMaxCommandFileDepth is refused, with one
  // message; every opened level is closed again.
  EXPECT_EQ(parse({"@self"}), kErrors);
  EXPECT_EQ(written(), "Unable to open connamd file \"self\"\r\n");
  EXPECT_EQ(parameters_.reverse_all, 1);
  EXPECT_EQ(files_.open_files(), 0);
}

TEST_F(ArgumentParserTest, CommandFileNamingItselfManyTimesEndsAtTheCountBound) {
  std::string lines;
  // Five lines of six names: each file read names "loop" 30 times.
  for (int i = 0; i < 5; ++i) lines += "@loop @loop @loop @loop @loop @loop\r\n";
  files_.SetFile("loop", lines);
  EXPECT_EQ(parse({"@loop"}), kErrors);

  // Every file read names "loop" 30 times; all but the reads are refused.
  const int reads = files_.open_calls();
  EXPECT_EQ(reads, kMaxCommandFilesPerRun);
  const std::string one = "Unable to open connamd file \"loop\"\r\n";
  // Every read names loop 30 times, and all but the first read came from one of those names, so
  // refusals are 30*reads - (reads - 1). With 100 reads that is 2901 messages of equal length.
  EXPECT_EQ(written().size(), one.size() * static_cast<std::size_t>(30 * reads + 1 - reads));
  EXPECT_EQ(files_.open_files(), 0);
}

TEST_F(ArgumentParserTest, ChainOfCommandFilesUpToTheBound) {
  // file1 names file2 and so on; the last one holds /R.
  auto make_chain = [&](int length) {
    for (int i = 1; i < length; ++i) {
      files_.SetFile("file" + std::to_string(i), "@file" + std::to_string(i + 1) + "\r\n");
    }
    files_.SetFile("file" + std::to_string(length), "/R\r\n");
  };
  // A chain of exactly kMaxCommandFileDepth files reaches the /R in its last one.
  make_chain(kMaxCommandFileDepth);
  EXPECT_EQ(parse({"@file1"}), kGiven);
  EXPECT_EQ(written(), "");

  // One file longer: file8 is rewritten to name file9, and only the open of file9 is refused.
  make_chain(kMaxCommandFileDepth + 1);
  EXPECT_EQ(parse({"@file1"}), kErrors);
  EXPECT_EQ(written(), "Unable to open connamd file \"file" +
                           std::to_string(kMaxCommandFileDepth + 1) + "\"\r\n");
}

TEST_F(ArgumentParserTest, ReadErrorIsReportedAndHashFileStillDeleted) {
  files_.SetFile("args.tmp", "/R /S\r\n/T\r\n");
  // Reads of args.tmp are made to fail, as configured for NamedFileFaults.
  faults_.Push<platform::NamedFileFaults>().FailReadsOf("args.tmp", 3);
  EXPECT_EQ(parse({"@#args.tmp"}), kErrors);
  EXPECT_EQ(written(), "Error reading command file \"args.tmp\"\r\n");
  // The read error does not skip the deletion that "@#" asks for.
  EXPECT_FALSE(files_.Exists("args.tmp"));
  EXPECT_EQ(files_.open_files(), 0);
}

// Defaults.

TEST_F(ArgumentParserTest, DefaultsAfterTheLastArgument) {
  struct Case {
    std::vector<std::string> arguments;
    std::string parameters;
    std::size_t newline_extra;
    std::size_t delimiter_extra;
  };
  // With no arguments the format is PlainLines, the newline becomes 13+10 and one whole-line
  // ascending key is added. A key or /R alone gives KeyedLines. An empty /D3\N delimiter takes the
  // newline's bytes, and "/N;" then "/D\n" makes the delimiter 59. The expected extra() values are
  // checked per row.
  const std::vector<Case> cases = {
      {{}, "format=PlainLines newline=13+10 key=0.0:65535A+", 1, 0},
      {{"/R"}, "format=KeyedLines reverse=1 newline=13+10 key=0.0:65535A+", 1, 0},
      {{"/5"}, "format=KeyedLines newline=13+10 key=0.4:65535A+", 1, 0},
      {{"/F80", "/R"}, "format=FixedLength reverse=1 newline=13+10 fixed=80 key=0.0:65535A+", 1, 0},
      {{"/D3\\N"}, "format=Delimited newline=13+10 delimiter=13+10 last_field=2 key=0.0:65535A+", 1, 1},
      {{"/N;", "/D\\n"}, "format=Delimited newline=59 delimiter=59 key=0.0:65535A+", 0, 0},
      {{"/T.", "/N\\r\\l", "/2"}, "format=MultiLine newline=13+10 delimiter=13+10 end=46 key=0.1:65535A+", 1, 1},
      {{"/N\\r\\l", "/D;"}, "format=Delimited newline=13+10 delimiter=59 key=0.0:65535A+", 1, 0},
      {{"/D", "/N;:"}, "format=Delimited newline=59+58 key=0.0:65535A+", 1, 0},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& argument : c.arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    SortParameters parameters;
    ArgumentParser parser(parameters, messages_, files_);
    for (const std::string& argument : c.arguments) parser.parse_argument(argument);
    parser.complete_parameters();
    EXPECT_EQ(changed_parameters(parameters), c.parameters);
    EXPECT_EQ(parameters.newline.extra(), c.newline_extra);
    EXPECT_EQ(parameters.field_delimiter.extra(), c.delimiter_extra);
  }
  EXPECT_EQ(written(), "");
}

}  // namespace
}  // namespace sort
