/*
 * Drives RunViewer end to end against a FakePlatform. Each test checks exit codes, what lands on
 * standard output and standard error, what the fake screen recorded, and which files exist
 * afterwards. Most tests use the fixture's platform with LIST.BBS already stored; table-driven
 * tests build a fresh fake for each case so that output from one case cannot leak into the next.
 * File failures are injected by wrapping the fake's files in a WrapperStack or DiskSpaceLimit and
 * handing RunViewer a platform made with WithFiles.
 */
#include "viewer/viewer_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_platform.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/wrapper_stack.h"

namespace viewer {
namespace {

using platform::StatusCode;
using platform::StreamId;

// A listing with two clears, colour codes around the title and the MORE line, an @XZZ that is kept
// as text, and an @MORE@ pause, so the plain text, the pager and the web page each have something
// to drop or keep.
constexpr char kListing[] = "@CLS@\r\n@X1FTitle@X07\r\nrow @XZZ\r\n@X8CMORE@X07@MORE@\r\n@CLS@\r\nEnd\r\n";

class ViewerRunTest : public testing::Test {
 protected:
  ViewerRunTest() { fake_.files.SetFile("LIST.BBS", kListing); }

  // Uses the default StandardOutput: a full-height, open standard output.
  int Run(std::vector<std::string> arguments) { return RunViewer(arguments, fake_.platform); }

  // Run itself looks only at terminal_mode to choose the pager; the character-device flag is set
  // alongside it.
  void MakeStandardOutputATerminal() {
    fake_.streams.SetCharacterDevice(StreamId::kOutput, true);
    fake_.platform.terminal_mode = platform::TerminalMode::kAnsiColor;
  }

  platform::FakePlatform fake_;
};

TEST_F(ViewerRunTest, RejectsBadArgumentsWithUsageAndCodeOne) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "tmview: no display file named\n"},
      {{""}, "tmview: no display file named\n"},
      {{"--html"}, "tmview: --html needs a file name\n"},
      {{"--html", "A.HTM"}, "tmview: no display file named\n"},
      {{"--html", "A.HTM", "--html", "B.HTM", "LIST.BBS"}, "tmview: --html given twice\n"},
      {{"-x", "LIST.BBS"}, "tmview: unknown option -x\n"},
      {{"LIST.BBS", "OTHER.BBS"}, "tmview: one display file at a time: LIST.BBS, OTHER.BBS\n"},
      {{"--html", "./list.bbs", "LIST.BBS"},
       "tmview: the web page would replace the display file LIST.BBS\n"},
  };
  // Each case checks the message as a prefix of standard error, since the usage text follows it.
  // It also checks that the listing is unchanged, which matters most for the case naming the
  // listing as the web page.
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile("LIST.BBS", kListing);
    EXPECT_EQ(RunViewer(c.arguments, fake.platform), kExitUsage) << c.message;
    EXPECT_EQ(fake.streams.error().substr(0, c.message.size()), c.message);
    EXPECT_NE(fake.streams.error().find("Usage: tmview [--html FILE] LISTING"), std::string::npos);
    EXPECT_EQ(fake.streams.output(), "") << c.message;
    EXPECT_EQ(fake.files.FileContents("LIST.BBS"), kListing) << c.message;
  }
}

TEST_F(ViewerRunTest, HelpAndVersionGoToStandardOutput) {
  EXPECT_EQ(Run({"--help"}), kExitOk);
  EXPECT_EQ(fake_.streams.output().find("Usage: tmview"), 0u);
  // A second fake keeps the version line apart from the help text already written.
  platform::FakePlatform fake;
  EXPECT_EQ(RunViewer({"--version"}, fake.platform), kExitOk);
  EXPECT_EQ(fake.streams.output(), "tmview " TIDEMARK_VERSION "\n");
  EXPECT_EQ(fake.streams.error(), "");
}

TEST_F(ViewerRunTest, ClosedStandardOutputIsAWriteErrorUnlessOnlyTheWebPageIsWritten) {
  const StandardOutput closed{platform::kScreenRows, /*closed=*/true};
  // The listing, help and version all need standard output, so each fails before anything is read;
  // the web-page run below succeeds and writes its file.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"LIST.BBS"}, {"--help"}, {"--version"}}) {
    platform::FakePlatform fake;
    fake.files.SetFile("LIST.BBS", kListing);
    EXPECT_EQ(RunViewer(arguments, fake.platform, closed), kExitWriteError) << arguments[0];
    EXPECT_EQ(fake.streams.error(), "tmview: standard output is closed\n") << arguments[0];
  }
  EXPECT_EQ(RunViewer({"--html", "LIST.HTM", "LIST.BBS"}, fake_.platform, closed), kExitOk);
  EXPECT_TRUE(fake_.files.FileContents("LIST.HTM").has_value());
}

TEST_F(ViewerRunTest, ToAPipeWritesPlainTextAndLeavesTheScreenAlone) {
  EXPECT_EQ(Run({"LIST.BBS"}), kExitOk);
  // Clears, colour codes and the @MORE@ pause leave nothing, and lines end in LF instead of CRLF.
  EXPECT_EQ(fake_.streams.output(), "Title\nrow @XZZ\nMORE\nEnd\n");
  EXPECT_TRUE(fake_.screen.events().empty());
}

TEST_F(ViewerRunTest, DoubleDashEndsTheOptions) {
  // Without the --, -x would be rejected as an unknown option.
  fake_.files.SetFile("-x", "dash\r\n");
  EXPECT_EQ(Run({"--", "-x"}), kExitOk);
  EXPECT_EQ(fake_.streams.output(), "dash\n");
}

TEST_F(ViewerRunTest, OnATerminalPagesOnTheConsole) {
  MakeStandardOutputATerminal();
  // The queued key answers the single key read in the expected events; the test then expects End
  // on row 1 and nothing on standard output.
  fake_.screen.QueueKey('x');
  EXPECT_EQ(Run({"LIST.BBS"}), kExitOk);
  EXPECT_EQ(fake_.streams.output(), "");
  EXPECT_EQ(fake_.screen.RowTrimmed(1), "End");
  EXPECT_EQ(fake_.screen.events(), (std::vector<std::string>{"clear", "clear", "key", "clear"}));
}

TEST_F(ViewerRunTest, TerminalsThatCannotTakeEscapeSequencesGetPlainText) {
  const struct {
    const char* name;
    bool terminal;
    std::optional<std::string> term;
    std::optional<std::string> no_color;
    bool paged;
  } cases[] = {
      {"pipe", false, "xterm", std::nullopt, false},
      {"dumb terminal", true, "dumb", std::nullopt, false},
      {"no TERM", true, std::nullopt, std::nullopt, false},
      {"colour terminal", true, "xterm", std::nullopt, true},
      {"NO_COLOR keeps the paging, the console drops the colours", true, "xterm", "1", true},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile("LIST.BBS", kListing);
    fake.streams.SetCharacterDevice(StreamId::kOutput, c.terminal);
    // Decided once, as main() does, and handed over with the platform.
    fake.platform.terminal_mode =
        platform::DecideTerminalMode(c.terminal, c.term, c.no_color.has_value());
    EXPECT_EQ(RunViewer({"LIST.BBS"}, fake.platform), kExitOk) << c.name;
    // Exactly one of standard output and the fake screen receives the listing.
    EXPECT_EQ(fake.streams.output().empty(), c.paged) << c.name;
    EXPECT_EQ(fake.screen.events().empty(), !c.paged) << c.name;
  }
}

TEST_F(ViewerRunTest, WritesTheWebPageAndShowsNothing) {
  MakeStandardOutputATerminal();
  EXPECT_EQ(Run({"--html", "LIST.HTM", "LIST.BBS"}), kExitOk);
  const std::optional<std::string> html = fake_.files.FileContents("LIST.HTM");
  ASSERT_TRUE(html.has_value());
  EXPECT_EQ(html->find("<!DOCTYPE html>"), 0u);
  EXPECT_NE(html->find("<title>LIST.BBS</title>"), std::string::npos);
  EXPECT_NE(html->find("row @XZZ"), std::string::npos);
  EXPECT_EQ(fake_.streams.output(), "");
  EXPECT_TRUE(fake_.screen.events().empty());
}

TEST_F(ViewerRunTest, FailuresOfFilesEndWithTheirOwnCodes) {
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(platform::FakePlatform&, platform::WrapperStack&)> fault;
    int exit_code;
    std::string message;
  } cases[] = {
      {"missing display file", {"NONE.BBS"}, [](platform::FakePlatform&, platform::WrapperStack&) {}, kExitCannotOpen,
       "tmview: NONE.BBS: not found, or not an ordinary file\n"},
      {"a directory", {"BOARD"},
       [](platform::FakePlatform& f, platform::WrapperStack&) { f.files.AddDir("BOARD"); },
       kExitCannotOpen, "tmview: BOARD: not found, or not an ordinary file\n"},
      {"open refused", {"LIST.BBS"},
       [](platform::FakePlatform&, platform::WrapperStack& faults) {
         faults.Push<platform::NamedFileFaults>().FailOpensOf("LIST.BBS", StatusCode::kAccessDenied);
       },
       kExitCannotOpen, "tmview: LIST.BBS: injected open failure\n"},
      {"read error", {"LIST.BBS"},
       [](platform::FakePlatform&, platform::WrapperStack& faults) {
         faults.Push<platform::NamedFileFaults>().FailReadsOf("LIST.BBS", 10);
       },
       kExitReadError,
       "tmview: LIST.BBS: injected read error\n"},
      {"too large", {"BIG.BBS"},
       [](platform::FakePlatform& f, platform::WrapperStack&) {
         // One byte over the limit; the expected message is matched only up to its fixed part,
         // since the limit follows it.
         f.files.SetFile("BIG.BBS", std::string(kMaxDisplayFileBytes + 1, 'x'));
       },
       kExitCannotOpen, "tmview: BIG.BBS: too large for a display file"},
      {"page cannot be created", {"--html", "NODIR/LIST.HTM", "LIST.BBS"},
       [](platform::FakePlatform&, platform::WrapperStack&) {}, kExitCannotCreate, "tmview: NODIR/LIST.HTM: no such directory\n"},
      {"disk full", {"--html", "LIST.HTM", "LIST.BBS"},
       [](platform::FakePlatform&, platform::WrapperStack& faults) {
         // Leaves too little room for the page, so the write fails after the file was created.
         faults.Push<platform::DiskSpaceLimit>(100);
       },
       kExitWriteError, "tmview: LIST.HTM: no space left\n"},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    platform::WrapperStack faults(fake.files);
    // RunViewer gets the wrapped files, while the checks still read through fake.files and
    // fake.streams.
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);
    fake.files.SetFile("LIST.BBS", kListing);
    c.fault(fake, faults);
    EXPECT_EQ(RunViewer(c.arguments, with_faults), c.exit_code) << c.name;
    EXPECT_EQ(fake.streams.error().substr(0, c.message.size()), c.message) << c.name;
    EXPECT_EQ(fake.streams.output(), "") << c.name;
  }
}

// The partly written page is deleted, and the listing beside it is left as it was.
TEST_F(ViewerRunTest, WebPageCutShortByAFullDiskIsRemoved) {
  platform::DiskSpaceLimit full_disk(fake_.files, 100);
  platform::Platform with_full_disk = platform::WithFiles(fake_.platform, full_disk);
  EXPECT_EQ(RunViewer({"--html", "LIST.HTM", "LIST.BBS"}, with_full_disk), kExitWriteError);
  EXPECT_FALSE(fake_.files.FileContents("LIST.HTM").has_value());
  EXPECT_EQ(fake_.files.FileContents("LIST.BBS"), kListing);
}

}  // namespace
}  // namespace viewer
