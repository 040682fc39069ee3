/*
 * Checks the scan against a table of every redirection form and checks the stream opening against
 * a fake platform. The fake platform records which standard error is a character device and what
 * each file holds. A file-fault wrapper makes a chosen open fail, which drives the fallback path.
 * No test here covers report_redirection_problems.
 */
#include "sort/redirection.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/status_matchers.h"

namespace sort {
namespace {

using Args = std::vector<std::string>;
using Problems = std::vector<RecordedProblem>;

// These problems never carry a file name; only kCannotCreate does.
const RecordedProblem kInvalid{RedirectionProblem::kInvalid, ""};
const RecordedProblem kMultiple{RedirectionProblem::kMultiple, ""};

Redirection create(std::string name) { return {RedirectionKind::kCreate, std::move(name)}; }
Redirection append(std::string name) { return {RedirectionKind::kAppend, std::move(name)}; }
const Redirection kSilence{RedirectionKind::kSilence, ""};

TEST(ScanRedirections, EveryFormOfTheTable) {
  // Each case gives the command line, the arguments left for the parser, the redirection that
  // takes effect and the problems in the order found. "silence first" shows that one argument can
  // add two problems: the trailing bare "2>" has no name after it, so it adds kInvalid and then
  // kMultiple. "2 without >" shows that only a leading "2>" counts.
  const struct {
    const char* label;
    Args arguments;
    Args remaining;
    std::optional<Redirection> redirection;
    Problems problems;
  } cases[] = {
      {"no redirection", {"a", "/R"}, {"a", "/R"}, std::nullopt, {}},
      {"2>name", {"2>err.txt", "/?"}, {"/?"}, create("err.txt"), {}},
      {"2> name", {"2>", "err.txt", "/?"}, {"/?"}, create("err.txt"), {}},
      {"2>>name", {"x", "2>>log"}, {"x"}, append("log"), {}},
      {"2>> name", {"2>>", "log", "y"}, {"y"}, append("log"), {}},
      {"2>&-", {"2>&-", "/S"}, {"/S"}, kSilence, {}},
      {"2>& other", {"2>&1"}, {}, std::nullopt, {kInvalid}},
      {"2>& alone", {"2>&"}, {}, std::nullopt, {kInvalid}},
      {"2>&- with more", {"2>&-x"}, {}, std::nullopt, {kInvalid}},
      {"bare 2> last", {"/R", "2>"}, {"/R"}, std::nullopt, {kInvalid}},
      {"bare 2>> last", {"2>>"}, {}, std::nullopt, {kInvalid}},
      {"second valid", {"2>a", "2>b"}, {}, create("a"), {kMultiple}},
      {"second invalid", {"2>a", "2>&x"}, {}, create("a"), {kInvalid, kMultiple}},
      {"first invalid, second valid", {"2>&x", "2>b"}, {}, std::nullopt,
       {kInvalid, kMultiple}},
      {"later bare 2> takes its name along", {"2>a", "2>", "b", "c"}, {"c"}, create("a"),
       {kMultiple}},
      {"silence first", {"2>&-", "2>a", "2>"}, {}, kSilence,
       {kMultiple, kInvalid, kMultiple}},
      {"2 without >", {"2x", "20>", "2", "x2>"}, {"2x", "20>", "2", "x2>"}, std::nullopt,
       {}},
  };
  // The label is printed with each failed expectation, so a failing row can be told apart from the
  // others.
  for (const auto& c : cases) {
    const RedirectionScan scan = scan_redirections(c.arguments);
    EXPECT_EQ(scan.arguments, c.remaining) << c.label;
    EXPECT_EQ(scan.redirection, c.redirection) << c.label;
    EXPECT_EQ(scan.problems, c.problems) << c.label;
  }
}

class OpenMessageStream : public ::testing::Test {
 protected:
  platform::FakePlatform fake_;
  Problems problems_;
};

TEST_F(OpenMessageStream, WithoutRedirectionUsesStandardErrorAndAsksIfConsole) {
  fake_.streams.SetCharacterDevice(platform::StreamId::kError, true);
  const MessageStream stream = open_message_stream(std::nullopt, fake_.platform, problems_);
  EXPECT_EQ(stream.stream, &fake_.streams.Get(platform::StreamId::kError));
  EXPECT_TRUE(stream.is_console);
  EXPECT_TRUE(problems_.empty());
}

// The file starts with "old" and holds only "new" afterwards. The stream is not the console even
// though standard error is marked as a character device.
TEST_F(OpenMessageStream, CreateEmptiesTheFileAndIsNeverTheConsole) {
  fake_.streams.SetCharacterDevice(platform::StreamId::kError, true);
  fake_.files.SetFile("err.txt", "old");
  const MessageStream stream = open_message_stream(create("err.txt"), fake_.platform, problems_);
  ASSERT_NE(stream.stream, nullptr);
  ASSERT_OK(stream.stream->Write("new"));
  EXPECT_EQ(fake_.files.FileContents("err.txt"), "new");
  EXPECT_FALSE(stream.is_console);
}

// "old;new" shows that the earlier contents stay in front of what is written.
TEST_F(OpenMessageStream, AppendKeepsWhatTheFileHeld) {
  fake_.files.SetFile("log", "old;");
  const MessageStream stream = open_message_stream(append("log"), fake_.platform, problems_);
  ASSERT_NE(stream.stream, nullptr);
  ASSERT_OK(stream.stream->Write("new"));
  EXPECT_EQ(fake_.files.FileContents("log"), "old;new");
}

TEST_F(OpenMessageStream, SilenceWritesNowhere) {
  const MessageStream stream = open_message_stream(kSilence, fake_.platform, problems_);
  EXPECT_EQ(stream.stream, nullptr);
  EXPECT_TRUE(problems_.empty());
}

// The problem list is seeded with kMultiple to show that kCannotCreate is inserted ahead of
// problems already found, not appended. The refusal is wired in through a platform whose files are
// wrapped by the fault list. Messages then fall back to the fake's own standard error.
TEST_F(OpenMessageStream, AFileThatCannotBeCreatedIsTheEarliestProblem) {
  platform::NamedFileFaults refusing(fake_.files);
  refusing.FailOpensOf("bad.txt", platform::StatusCode::kAccessDenied);
  platform::Platform with_refusals = platform::WithFiles(fake_.platform, refusing);
  problems_ = {kMultiple};
  const MessageStream stream = open_message_stream(create("bad.txt"), with_refusals, problems_);
  EXPECT_EQ(stream.stream, &fake_.streams.Get(platform::StreamId::kError));
  const Problems expected = {{RedirectionProblem::kCannotCreate, "bad.txt"}, kMultiple};
  EXPECT_EQ(problems_, expected);
}

}  // namespace
}  // namespace sort
