/*
 * Tests the message layer against a StringFile, a stream whose every write fails, or no stream at
 * all. A fatal message must write its "ABORT - " text, run the remover once and throw ProgramExit
 * with the severity as its code. An ordinary message must return its severity and never run the
 * remover. Each message reaches its call through a template argument, so NoteId and FatalId are
 * checked when the test is compiled, as at a real call site. Further cases cover numbers outside
 * the table, the help walk, and format_message's widths, flags, argument kinds and missing
 * arguments.
 */
#include "sort/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/fake_streams.h"

namespace sort {
namespace {

// A stream whose every write fails, as on a full disk.
class FullDiskFile : public platform::ByteFile {
 public:
  platform::Status Read(char*, std::size_t, std::size_t* got) override {
    *got = 0;
    return platform::Status::Ok();
  }
  // Counts each attempt before failing, so a test can see that the message layer still wrote, and
  // went on after the failure.
  platform::Status Write(const char*, std::size_t) override {
    ++writes;
    return platform::Status(platform::StatusCode::kDiskFull, "err: no space left");
  }
  platform::Status Seek(std::uint64_t) override { return platform::Status::Ok(); }
  platform::Status Size(std::uint64_t* size) override {
    *size = 0;
    return platform::Status::Ok();
  }
  platform::Status Close() override { return platform::Status::Ok(); }
  int writes = 0;
};

// A message as the call for its kind takes it, checked when the test is
// compiled.
template <MessageId kId>
constexpr FatalId kFatalId = kId;
// As with kFatalId, a message of the other kind fails to compile as soon as this variable template
// is instantiated, because the consteval constructor reaches a function that is not constexpr.
template <MessageId kId>
constexpr NoteId kNoteId = kId;

// Issues a message that must end the program and returns the exit code.
// The message is a template argument: which call takes it is checked when
// the test is compiled, as in the program.
template <MessageId kId>
int exit_code_of(Messages& messages, std::initializer_list<MessageArg> args = {}) {
  // issue_fatal_message is noreturn and ends by throwing ProgramExit, so the catch is the only
  // normal way out; falling past the try records a failure and returns -1, which no table row
  // expects.
  try {
    messages.issue_fatal_message(kFatalId<kId>, args);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "message " << message_number(kId) << " did not end the program";
  return -1;
}
using FatalIssue = int (*)(Messages&, std::initializer_list<MessageArg>);

// issue_message with the arguments of a table row.
template <MessageId kId>
int issue(Messages& messages, const std::vector<MessageArg>& a) {
  // The id is made from the template argument, so a fatal message placed among the ordinary cases
  // stops the build here.
  const NoteId id = kNoteId<kId>;
  // An initializer_list has its length fixed where it is written, so each argument count needs its
  // own call; any vector longer than five is cut to its first five.
  switch (a.size()) {
    case 0: return messages.issue_message(id);
    case 1: return messages.issue_message(id, {a[0]});
    case 2: return messages.issue_message(id, {a[0], a[1]});
    case 3: return messages.issue_message(id, {a[0], a[1], a[2]});
    case 4: return messages.issue_message(id, {a[0], a[1], a[2], a[3]});
    default: return messages.issue_message(id, {a[0], a[1], a[2], a[3], a[4]});
  }
}

// By name, so that a name standing at the wrong number shows here.
struct FatalCase {
  MessageId id;
  // A pointer to exit_code_of for the same id, so the fatal call stays a compile-time
  // instantiation while the cases sit in a runtime vector.
  FatalIssue issue;
  int exit_code;
  std::string written;
};

// Every row is given the one text argument "in.txt"; the rows whose text has a %s show it, and the
// others leave it unused.
const std::vector<FatalCase> kFatalCases = {
    {MessageId::kParameterErrors, &exit_code_of<MessageId::kParameterErrors>, 1,
     "ABORT - Error(s) in command line parameter(s)\r\n"},
    {MessageId::kCannotOpenInput, &exit_code_of<MessageId::kCannotOpenInput>, 2,
     "ABORT - Unable to open \"in.txt\" for input\r\n"},
    {MessageId::kCannotCreateOutput, &exit_code_of<MessageId::kCannotCreateOutput>, 3,
     "ABORT - Unable to create \"in.txt\" for output\r\n"},
    {MessageId::kBufferAllocation, &exit_code_of<MessageId::kBufferAllocation>, 6,
     "ABORT - Buffer allocation error\r\n"},
    {MessageId::kInsufficientMemory, &exit_code_of<MessageId::kInsufficientMemory>, 6,
     "ABORT - Insufficient memory\r\n"},
    {MessageId::kReadError, &exit_code_of<MessageId::kReadError>, 4,
     "ABORT - Error reading input or merge file\r\n"},
    {MessageId::kWriteError, &exit_code_of<MessageId::kWriteError>, 5,
     "ABORT - Error writing to merge or output file\r\n"},
    {MessageId::kCannotCreateWorkDirectory, &exit_code_of<MessageId::kCannotCreateWorkDirectory>, 3,
     "ABORT - Unable to create subdirectory for merge files\r\n"},
    {MessageId::kInternalError, &exit_code_of<MessageId::kInternalError>, 255,
     "ABORT - Internal       error\r\n"},
};

TEST(IssueMessage, FatalMessagesWriteAbortTextRemoveWorkDirectoryAndExit) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    platform::StringFile stream;
    int removals = 0;
    // The remover lambda counts its calls, so the test sees the work directory removed exactly
    // once for each fatal message.
    Messages messages(&stream, [&] { ++removals; });
    // Each "\n" of a text comes out as "\r\n" because no test calls set_line_end, so the line end
    // stays at its default.
    EXPECT_EQ(c.issue(messages, {std::string_view("in.txt")}), c.exit_code);
    EXPECT_EQ(stream.contents(), c.written);
    EXPECT_EQ(removals, 1);
  }
}

TEST(IssueMessage, WithoutStreamFatalMessagesStillRemoveWorkDirectoryAndExit) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    int removals = 0;
    // With no stream nothing can be written, yet the removal and the exit code must come out the
    // same.
    Messages messages(nullptr, [&] { ++removals; });
    EXPECT_EQ(c.issue(messages, {std::string_view("in.txt")}), c.exit_code);
    EXPECT_EQ(removals, 1);
  }
}

TEST(IssueMessage, FatalMessageWithoutRemoverStillExits) {
  platform::StringFile stream;
  // A null std::function as the remover: the message must still be written and the program must
  // still end.
  Messages messages(&stream, nullptr);
  EXPECT_EQ(exit_code_of<MessageId::kInternalError>(messages), 255);
  EXPECT_EQ(stream.contents(), "ABORT - Internal       error\r\n");
}

TEST(IssueMessage, OrdinaryMessagesReturnTheirSeverityWithoutAbortOrRemoval) {
  using Issue = int (*)(Messages&, const std::vector<MessageArg>&);
  struct Case {
    MessageId id;
    Issue issue;
    std::vector<MessageArg> args;
    int severity;
    std::string written;
  };
  // kMorePrompt and kSortingRecordsTo end without a line feed, so what is written next continues
  // the same line; 5,000,000,000 needs more than 32 bits and must print whole; help lines return
  // marks such as kHelpPageBreak in place of 0.
  const std::vector<Case> cases = {
      {MessageId::kMultipleSwitches, &issue<MessageId::kMultipleSwitches>, {long{'T'}}, 0, "Multiple /T parameters encountered\r\n"},
      {MessageId::kInvalidFieldType, &issue<MessageId::kInvalidFieldType>, {long{'X'}, std::string_view("/5:3X")}, 0,
       "Invalid field type \"X\" in \"/5:3X\"\r\n"},
      {MessageId::kMorePrompt, &issue<MessageId::kMorePrompt>, {}, 0, "     (more)"},
      {MessageId::kSortingRecordsTo, &issue<MessageId::kSortingRecordsTo>, {long{1234567}}, 0, "Sorting 1234567 records to "},
      {MessageId::kMergeComparisons, &issue<MessageId::kMergeComparisons>, {long{42}}, 0, "        42 merge phase comparisons\r\n\r\n"},
      {MessageId::kRecordsSorted, &issue<MessageId::kRecordsSorted>, {std::int64_t{5'000'000'000}}, 0,
       "\r\n5000000000 records sorted\r\n"},
      {MessageId::kElapsedTime, &issue<MessageId::kElapsedTime>, {long{3}, long{7}}, 0, "      3:07 elapsed time\r\n"},
      {MessageId::kKeyRow, &issue<MessageId::kKeyRow>,
       {long{1}, long{5}, long{30}, std::string_view("Lexical"), std::string_view("Descending")},
       0, "      1    5    30 Lexical  Descending\r\n"},
      {MessageId::kHelpFirstLine, &issue<MessageId::kHelpFirstLine>, {}, 0,
       "\r\nusage: VELSA [<in_file> [<out_file>]] [<key>. . .] [/N<term>[<term2>]]\r\n"},
      {MessageId{62}, &issue<MessageId{62}>, {}, kEndOfUsageHeader, "             [@<command_file>]\r\n\r\n"},
      {MessageId{70}, &issue<MessageId{70}>, {}, kHelpPageBreak, "                L for a Lexicographic key.\r\n\r\n"},
      {MessageId{76}, &issue<MessageId{76}>, {}, 0,
       "           delimited by comma (,) or <delim>.  If <delim> is NEWLINE (\\N)\r\n"},
      {MessageId::kHelpLastLine, &issue<MessageId::kHelpLastLine>, {}, kEndOfHelp,
       "Except for keys, arguments (including @<command_file>) may appear in any order.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    platform::StringFile stream;
    int removals = 0;
    Messages messages(&stream, [&] { ++removals; });
    EXPECT_EQ(c.issue(messages, c.args), c.severity);
    EXPECT_EQ(stream.contents(), c.written);
    // No ordinary message may run the remover, whatever severity or mark it returns.
    EXPECT_EQ(removals, 0);
  }
}

TEST(IssueMessage, SignOnIsThreeBandsOfBlanks) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  messages.issue_message(MessageId::kSignOnFirst);
  messages.issue_message(MessageId::kSignOnSecond);
  messages.issue_message(MessageId::kSignOnThird);
  // Each sign-on message writes a band of blanks (136, 54 and 79 of them), and each band is closed
  // by the line end; the first message also opens with one.
  EXPECT_EQ(stream.contents(), "\r\n" + std::string(136, ' ') + "\r\n" +
                                   std::string(54, ' ') + "\r\n" + std::string(79, ' ') + "\r\n");
}

TEST(IssueMessage, WriteErrorsAreIgnored) {
  FullDiskFile stream;
  int removals = 0;
  Messages messages(&stream, [&] { ++removals; });
  EXPECT_EQ(messages.issue_message(MessageId::kThreeFileNames), 0);
  EXPECT_EQ(exit_code_of<MessageId::kWriteError>(messages), 5);
  // Two writes for the two messages: a failed write is not retried, and it does not turn the
  // ordinary message into a fatal one.
  EXPECT_EQ(stream.writes, 2);
  EXPECT_EQ(removals, 1);
}

TEST(IssueMessage, NumberOutsideTheTableIsAnInternalError) {
  // kMessageCount is one past the last entry and -1 is one before the first; both must give the
  // very entry of kInternalError, compared by address.
  for (int number : {kMessageCount, -1}) {
    SCOPED_TRACE("number " + std::to_string(number));
    EXPECT_EQ(&message_entry(number), &entry_of(MessageId::kInternalError));
    EXPECT_EQ(message_entry(number).severity, 255);
  }
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  EXPECT_EQ(exit_code_of<MessageId::kInternalError>(messages), 255);
  EXPECT_EQ(stream.contents(), "ABORT - Internal       error\r\n");
}

// Every message of the table goes through exactly one of the two calls:
// issue_fatal_message for a positive severity, issue_message otherwise.
// (A message given to the other call does not compile.)
TEST(IssueMessage, TheTableSaysWhichMessagesAreFatal) {
  // Counts the fatal entries of the whole table; a fatal message added to the table without a row
  // in kFatalCases makes the two counts differ.
  int fatal = 0;
  for (int number = 0; number < kMessageCount; ++number) {
    const auto id = static_cast<MessageId>(number);
    EXPECT_EQ(is_fatal(id), message_entry(number).severity > 0) << "message " << number;
    if (is_fatal(id)) ++fatal;
  }
  EXPECT_EQ(static_cast<std::size_t>(fatal), kFatalCases.size());
  for (const FatalCase& c : kFatalCases) EXPECT_TRUE(is_fatal(c.id)) << message_number(c.id);
}

TEST(IssueHelpLine, WritesHelpLinesOnlyAndReturnsTheirMarks) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  // The last help line writes its text and returns kEndOfHelp, the same value given for any number
  // outside the help range.
  EXPECT_EQ(messages.issue_help_line(message_number(MessageId::kHelpLastLine)), kEndOfHelp);
  EXPECT_EQ(stream.contents(),
            "Except for keys, arguments (including @<command_file>) may appear in any order.\r\n");
  // One before the first help line, one after the last, one past the table, and -1: each must
  // return kEndOfHelp, and the unchanged contents show that none of them wrote anything.
  for (int outside : {message_number(MessageId::kHelpFirstLine) - 1,
                      message_number(MessageId::kHelpLastLine) + 1, kMessageCount, -1}) {
    EXPECT_EQ(messages.issue_help_line(outside), kEndOfHelp) << outside;
  }
  EXPECT_EQ(stream.contents(),
            "Except for keys, arguments (including @<command_file>) may appear in any order.\r\n");
}

TEST(FormatMessage, ConversionsWidthsAndArgumentSizes) {
  struct Case {
    std::string format;
    std::vector<MessageArg> args;
    std::string expected;
  };
  // 0x100000005 is 4294967301, more than 32 bits, and prints whole. A width pads with blanks on
  // the left, "-" pads on the right, and a 0 flag pads with zeros after the sign (-12 in a width
  // of 5 gives "-0012"). A value wider than its field is never cut. A missing argument, or one of
  // the wrong kind, gives 0 for a number and nothing for a text. "%%" gives one "%", and a "%"
  // with no conversion after it stays as written.
  const std::vector<Case> cases = {
      {"%10ld|", {long{123456}}, "    123456|"},
      {"%10ld|", {long{-42}}, "       -42|"},
      {"%ld", {long{70000}}, "70000"},
      {"%ld", {std::int64_t{0x100000005}}, "4294967301"},  // counters are shown whole
      {"%10d", {std::int64_t{70000}}, "     70000"},
      {"%d", {long{65535}}, "65535"},     // unsigned 16-bit fields show as they are
      {"%d", {long{-3}}, "-3"},
      {"%u", {long{70000}}, "70000"},
      {"%7u%5u%6u", {long{1}, long{2}, long{65535}}, "      1    2 65535"},
      {"%8d.%d", {long{12}, long{5}}, "      12.5"},
      {"%7d:%02d", {long{0}, long{9}}, "      0:09"},
      {"%02d", {long{123}}, "123"},
      {"%05d", {long{-12}}, "-0012"},
      {"%-8s|", {std::string_view("ASCII")}, "ASCII   |"},
      {"%-8s|", {std::string_view("Lexicographic")}, "Lexicographic|"},
      {"%8s|", {std::string_view("ab")}, "      ab|"},
      {"\"%c\" in \"%s\"", {long{'q'}, std::string_view("/1q")}, "\"q\" in \"/1q\""},
      {"%d.%u:%u", {long{3}, long{1}, long{5}}, "3.1:5"},
      {"100%% sure", {}, "100% sure"},
      {"missing %d and %s.", {}, "missing 0 and ."},
      {"wrong kinds %d %s.", {std::string_view("x"), long{1}}, "wrong kinds 0 ."},
      {"odd % end %", {}, "odd % end %"},
      {"keeps \\ and\nline", {}, "keeps \\ and\nline"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(format_message(c.format, c.args), c.expected);
  }
}

}  // namespace
}  // namespace sort
