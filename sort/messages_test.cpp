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

// Issues a message that must end the program and returns the exit code.
template <typename Id>
int exit_code_of(Messages& messages, Id id, std::initializer_list<MessageArg> args = {}) {
  try {
    messages.issue_message(id, args);
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
  ADD_FAILURE() << "message " << static_cast<int>(id) << " did not end the program";
  return -1;
}

// issue_message with the arguments of a table row.
int issue(Messages& messages, MessageId id, const std::vector<MessageArg>& a) {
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
  int exit_code;
  std::string written;
};

const std::vector<FatalCase> kFatalCases = {
    {MessageId::kParameterErrors, 1, "ABORT - Error(s) in command line parameter(s)\r\n"},
    {MessageId::kCannotOpenInput, 2, "ABORT - Unable to open \"in.txt\" for input\r\n"},
    {MessageId::kCannotCreateOutput, 3, "ABORT - Unable to create \"in.txt\" for output\r\n"},
    {MessageId::kBufferAllocation, 6, "ABORT - Buffer allocation error\r\n"},
    {MessageId::kInsufficientMemory, 6, "ABORT - Insufficient memory\r\n"},
    {MessageId::kReadError, 4, "ABORT - Error reading input or merge file\r\n"},
    {MessageId::kWriteError, 5, "ABORT - Error writing to merge or output file\r\n"},
    {MessageId::kCannotCreateWorkDirectory, 3,
     "ABORT - Unable to create subdirectory for merge files\r\n"},
    {MessageId::kInternalError, 255, "ABORT - Internal       error\r\n"},
};

TEST(IssueMessage, FatalMessagesWriteAbortTextRemoveWorkDirectoryAndExit) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    platform::StringFile stream;
    int removals = 0;
    Messages messages(&stream, [&] { ++removals; });
    EXPECT_EQ(exit_code_of(messages, c.id, {std::string_view("in.txt")}), c.exit_code);
    EXPECT_EQ(stream.contents(), c.written);
    EXPECT_EQ(removals, 1);
  }
}

TEST(IssueMessage, WithoutStreamFatalMessagesStillRemoveWorkDirectoryAndExit) {
  for (const FatalCase& c : kFatalCases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    int removals = 0;
    Messages messages(nullptr, [&] { ++removals; });
    EXPECT_EQ(exit_code_of(messages, c.id, {std::string_view("in.txt")}), c.exit_code);
    EXPECT_EQ(removals, 1);
  }
}

TEST(IssueMessage, FatalMessageWithoutRemoverStillExits) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  EXPECT_EQ(exit_code_of(messages, MessageId::kInternalError), 255);
  EXPECT_EQ(stream.contents(), "ABORT - Internal       error\r\n");
}

TEST(IssueMessage, OrdinaryMessagesReturnTheirSeverityWithoutAbortOrRemoval) {
  struct Case {
    MessageId id;
    std::vector<MessageArg> args;
    int severity;
    std::string written;
  };
  const std::vector<Case> cases = {
      {MessageId::kMultipleSwitches, {long{'T'}}, 0, "Multiple /T parameters encountered\r\n"},
      {MessageId::kInvalidFieldType, {long{'X'}, std::string_view("/5:3X")}, 0,
       "Invalid field type \"X\" in \"/5:3X\"\r\n"},
      {MessageId::kMorePrompt, {}, 0, "     (more)"},
      {MessageId::kSortingRecordsTo, {long{1234567}}, 0, "Sorting 1234567 records to "},
      {MessageId::kMergeComparisons, {long{42}}, 0, "        42 merge phase comparisons\r\n\r\n"},
      {MessageId::kRecordsSorted, {std::int64_t{5'000'000'000}}, 0,
       "\r\n5000000000 records sorted\r\n"},
      {MessageId::kElapsedTime, {long{3}, long{7}}, 0, "      3:07 elapsed time\r\n"},
      {MessageId::kKeyRow,
       {long{1}, long{5}, long{30}, std::string_view("Lexical"), std::string_view("Descending")},
       0, "      1    5    30 Lexical  Descending\r\n"},
      {MessageId::kHelpFirstLine, {}, 0,
       "\r\nusage: VELSA [<in_file> [<out_file>]] [<key>. . .] [/N<term>[<term2>]]\r\n"},
      {MessageId{62}, {}, kEndOfUsageHeader, "             [@<command_file>]\r\n\r\n"},
      {MessageId{70}, {}, kHelpPageBreak, "                L for a Lexicographic key.\r\n\r\n"},
      {MessageId{76}, {}, 0,
       "           delimited by comma (,) or <delim>.  If <delim> is NEWLINE (\\N)\r\n"},
      {MessageId::kHelpLastLine, {}, kEndOfHelp,
       "Except for keys, arguments (including @<command_file>) may appear in any order.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("message " + std::to_string(message_number(c.id)));
    platform::StringFile stream;
    int removals = 0;
    Messages messages(&stream, [&] { ++removals; });
    EXPECT_EQ(issue(messages, c.id, c.args), c.severity);
    EXPECT_EQ(stream.contents(), c.written);
    EXPECT_EQ(removals, 0);
  }
}

TEST(IssueMessage, SignOnIsThreeBandsOfBlanks) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  messages.issue_message(MessageId::kSignOnFirst);
  messages.issue_message(MessageId::kSignOnSecond);
  messages.issue_message(MessageId::kSignOnThird);
  EXPECT_EQ(stream.contents(), "\r\n" + std::string(136, ' ') + "\r\n" +
                                   std::string(54, ' ') + "\r\n" + std::string(79, ' ') + "\r\n");
}

TEST(IssueMessage, WriteErrorsAreIgnored) {
  FullDiskFile stream;
  int removals = 0;
  Messages messages(&stream, [&] { ++removals; });
  EXPECT_EQ(messages.issue_message(MessageId::kThreeFileNames), 0);
  EXPECT_EQ(exit_code_of(messages, MessageId::kWriteError), 5);
  EXPECT_EQ(stream.writes, 2);
  EXPECT_EQ(removals, 1);
}

TEST(IssueMessage, NumberOutsideTheTableIsAnInternalError) {
  platform::StringFile stream;
  Messages messages(&stream, nullptr);
  EXPECT_EQ(exit_code_of(messages, kMessageCount), 255);
  EXPECT_EQ(exit_code_of(messages, -1), 255);
  EXPECT_EQ(stream.contents(), "ABORT - Internal       error\r\nABORT - Internal       error\r\n");
}

TEST(FormatMessage, ConversionsWidthsAndArgumentSizes) {
  struct Case {
    std::string format;
    std::vector<MessageArg> args;
    std::string expected;
  };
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
