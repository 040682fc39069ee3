#include "generator/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "generator/center_text.h"
#include "generator/closing_screen.h"
#include "generator/command_line.h"
#include "generator/exit_codes.h"
#include "generator/record_format.h"
#include "generator/sort_stand_in_test_util.h"
#include "generator/test_text.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/recording_platform.h"
#include "platform/fakes/stepping_files.h"
#include "platform/text_file.h"

namespace generator {
namespace {

// resize both pads and cuts, so the result always has exactly the 80 characters of a full RowText.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

// Checks the columns from first to last inclusive on one row.
void ExpectColors(const platform::VirtualScreen& screen, int row, int first, int last,
                  int foreground, int background) {
  for (int column = first; column <= last; ++column) {
    EXPECT_EQ(screen.Cell(row, column).foreground, foreground) << row << "," << column;
    EXPECT_EQ(screen.Cell(row, column).background, background) << row << "," << column;
  }
}

// One conference block of the board's definition file.
std::string Block(const std::string& name) {
  std::vector<std::string> lines = {name};
  // The name is the block's first line, and every further line up to kDefinitionBlockLines is
  // filler.
  lines.resize(kDefinitionBlockLines, "data");
  return JoinLines(lines);
}

TEST(RunGeneratorTest, MissingConfigurationFileShowsTheNotFoundScreen) {
  platform::FakePlatform fake;
  fake.files.SetFile("TEMP", "left from an earlier run");
  // The queued key is used up by the first pause, which the event list records as "ended by key".
  // The later pause runs its full length.
  fake.screen.QueueKey('x');  // ends the first pause early

  EXPECT_EQ(RunGenerator(fake.platform), kExitConfigMissing);

  EXPECT_EQ(fake.screen.events(),
            (std::vector<std::string>{"clear", "bell", "pause 1 ended by key", "bell", "bell",
                                      "pause 1", "bell"}));
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    EXPECT_EQ(fake.screen.RowTrimmed(row),
              row == 4 ? "Configuration File: TMARK.CFG Not Found!!!" : "")
        << "row " << row;
  }
  ExpectColors(fake.screen, 4, 1, 80, platform::kLightGrey, platform::kBlack);
  // Nothing created, opened or deleted.
  EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"TEMP"});
  EXPECT_EQ(fake.files.open_calls(), 0);
}

// Files an interrupted run may leave behind.
const std::vector<std::string> stale_files = {"THOLD", "TEMPX",       "TEMPHOLD",   "TEMP",
                                              "CONFSEQ", "CONFSEQ.$$$", "TMLIST.$$$", "TMNET07.$$$"};

class RunGeneratorStagesTest : public testing::Test {
 protected:
  RunGeneratorStagesTest() {
    for (const std::string& name : stale_files) fake().files.SetFile(name, "stale");
    InstallSortStandIn(fake());
  }

  int Run(const std::string& config, const std::string& definitions) {
    fake().files.SetFile("TMARK.CFG", config);
    // The lower-case name is still found through INPUT=CONFS.DAT, so the fake file system matches
    // names regardless of case. The same holds for the "thold" link removed below as THOLD.
    fake().files.SetFile("confs.dat", definitions);
    return RunGenerator(rec.platform);
  }

  platform::FakePlatform& fake() { return rec.fake; }
  const platform::VirtualScreen& screen() { return rec.fake.screen; }

  platform::RecordingPlatform rec;
};

TEST_F(RunGeneratorStagesTest, TitleBlockRuleLineAndProgressLines) {
  const int exit_code = Run(ConfigText(RequiredKeys()), Block("MAIN") + Block("CHAT"));

  EXPECT_EQ(screen().RowText(5),
            Padded(CenterText(" Automated Network/Conference Listing Generator ", 38)));
  EXPECT_EQ(screen().RowText(9), Padded(CenterText("Version: 2.6   Date: 05/22/95", 38)));
  // 24 leading blanks put the 29-character text at columns 25 to 53.
  EXPECT_EQ(screen().RowText(9).substr(24, 29), "Version: 2.6   Date: 05/22/95");
  // Rows 2 and 7 are checked against their own trimmed text re-centred, so the test does not spell
  // out the titles.
  for (int row : {2, 7}) {
    const std::string title = screen().RowTrimmed(row);
    const std::size_t start = title.find_first_not_of(' ');
    ASSERT_NE(start, std::string::npos) << "row " << row;
    EXPECT_EQ(screen().RowText(row), Padded(CenterText(title.substr(start), 38))) << row;
  }
  // Row 2 is a blue bar: its added blanks are painted too.
  const int bar_length = static_cast<int>(
      CenterText(screen().RowTrimmed(2).substr(screen().RowTrimmed(2).find_first_not_of(' ')), 38)
          .size());
  ExpectColors(screen(), 2, 1, bar_length, platform::kBrightWhite, platform::kBlue);
  ExpectColors(screen(), 2, bar_length + 1, 80, platform::kLightGrey, platform::kBlack);
  ExpectColors(screen(), 5, 1, 76, platform::kLightCyan, platform::kBlack);
  ExpectColors(screen(), 7, 1, 76, platform::kLightRed, platform::kBlack);
  ExpectColors(screen(), 9, 1, 77, platform::kLightRed, platform::kBlack);
  for (int row : {1, 3, 4, 6, 8, 10, 11, 12, 13, 15}) {
    EXPECT_EQ(screen().RowTrimmed(row), "") << "row " << row;
  }

  // The rule is 79 underscores, and column 80 stays blank.
  EXPECT_EQ(screen().RowText(14), std::string(79, '_') + " ");
  ExpectColors(screen(), 14, 1, 79, platform::kLightBlue, platform::kBlack);

  EXPECT_EQ(screen().RowTrimmed(16), "Validating Configuration File : COMPLETE");
  EXPECT_EQ(screen().RowTrimmed(17), "Extracting Conference Names   : COMPLETE");
  ExpectColors(screen(), 16, 1, 32, platform::kLightGrey, platform::kBlack);
  // "COMPLETE" is 8 characters, so it covers columns 33 to 40 right after the 32-character label.
  ExpectColors(screen(), 16, 33, 40, platform::kYellow, platform::kBlack);
  ExpectColors(screen(), 17, 33, 40, platform::kYellow, platform::kBlack);

  EXPECT_EQ(screen().RowTrimmed(18), "Creating Conference Records   : COMPLETE");
  EXPECT_EQ(screen().RowTrimmed(19), "Sorting Conference Records    : COMPLETE");
  // No networks: no pass, and the listing stage ends without "COMPLETE".
  EXPECT_EQ(screen().RowTrimmed(20), "Creating Conference Listing: PASS #    READING Rcd:");
  EXPECT_EQ(screen().RowTrimmed(21), "");
  const std::string closing = CenterText("Conference Listing Generated ---- Thank You", 38);
  EXPECT_EQ(screen().RowText(22), Padded(closing));
  ExpectColors(screen(), 22, 1, static_cast<int>(closing.size()), platform::kBrightWhite,
               platform::kBlue);
  EXPECT_EQ(screen().RowTrimmed(23), "Preview it as callers see it: tmview LIST.TXT");
  ExpectColors(screen(), 23, 1, 80, platform::kLightGrey, platform::kBlack);

  EXPECT_EQ(exit_code, kExitSuccess);
  // Nothing is left open. TMARK.LCK stays on disk, but only as a file, since the run's lock was
  // released.
  EXPECT_EQ(fake().files.open_files(), 0);
  // With no NDESC= lines the listing is empty; no work file is left.
  EXPECT_EQ(fake().files.FileNames(),
            (std::vector<std::string>{"LIST.TXT", "TMARK.CFG", "TMARK.LCK", "confs.dat"}));
  EXPECT_EQ(fake().files.FileContents("LIST.TXT"), "");
}

TEST_F(RunGeneratorStagesTest, StartUpRunsInOrderAndRemovesStaleWorkFiles) {
  Run(ConfigText(RequiredKeys()), Block("MAIN"));
  const std::string& log = rec.console.log();
  const std::size_t header_clear = log.find("{clear}");
  const std::size_t title_clear = log.find("{clear}", header_clear + 1);
  // "{7/0}" is 5 characters, so the first clear is logged right after the initial colour reset,
  // before anything else.
  EXPECT_EQ(header_clear, log.find("{7/0}") + 5);  // light grey on black from the start
  // The second clear comes after the header read and before the title block starts at row 2.
  EXPECT_LT(title_clear, log.find("{at 2,1}"));
  // The version line is painted before the rule on row 14, and no third clear follows.
  EXPECT_LT(log.find("Date: 05/22/95"), log.find("{at 14,1}{9/0}___"));
  EXPECT_EQ(log.find("{clear}", title_clear + 1), std::string::npos);

  EXPECT_EQ(rec.fake.processes.commands(), std::vector<std::string>{"TMARKSRT TEMPHOLD tempx"});
}

TEST_F(RunGeneratorStagesTest, AStopRemovesWhatAnInterruptedRunLeftAndWhatItMade) {
  // The run stops in extraction, after it made TEMPHOLD: nothing of this
  // run or the earlier one stays; the lock file does.
  fake().files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
  // No definition file is set, so the run stops in extraction. That stop removes the stale files
  // as well as TEMPHOLD.
  EXPECT_EQ(RunGenerator(rec.platform), kExitSystemFailure);
  EXPECT_EQ(fake().files.FileNames(), (std::vector<std::string>{"TMARK.CFG", "TMARK.LCK"}));
}

TEST_F(RunGeneratorStagesTest, ShortHeaderStopsBeforeTheTitleAndDeletesNothing) {
  // The header needs three lines. The stop comes while reading it, before StartUp sets
  // makes_work_files, so the stale files are not deleted.
  EXPECT_EQ(Run("Board\r\nonly two\r\n", Block("MAIN")), kExitConfigError);
  EXPECT_EQ(screen().RowTrimmed(1), "only two");
  EXPECT_EQ(screen().RowTrimmed(3), "Invalid Entry in Configuration File");
  EXPECT_EQ(screen().RowTrimmed(5), "");
  for (const std::string& name : stale_files) EXPECT_EQ(fake().files.FileContents(name), "stale");
  EXPECT_EQ(fake().files.open_files(), 0);
}

TEST_F(RunGeneratorStagesTest, ConfigurationErrorStopsAfterTheLabel) {
  std::vector<std::string> lines = RequiredKeys();
  // The CONF= line comes first, so TEMPHOLD already holds a line when the NUMCOL=UP error stops
  // the run.
  lines.insert(lines.begin(), "CONF=ABC:MAIN:1:P");
  lines.push_back("NUMCOL=UP");
  EXPECT_EQ(Run(ConfigText(lines), Block("MAIN")), kExitConfigError);
  EXPECT_EQ(screen().RowTrimmed(16), "Validating Configuration File : NUMCOL=UP");
  // This kind has no empty line, so the message is on the row right after the echo.
  EXPECT_EQ(screen().RowTrimmed(17), " Valid Entries = LEFT or RIGHT");
  EXPECT_EQ(screen().RowTrimmed(18), "");
  // The stop takes TEMPHOLD, with the line written before the error.
  EXPECT_FALSE(fake().files.FileContents("TEMPHOLD"));
  EXPECT_FALSE(fake().files.FileContents("TEMP"));
  EXPECT_FALSE(fake().files.FileContents("THOLD"));
  EXPECT_EQ(fake().files.open_files(), 0);
}

TEST_F(RunGeneratorStagesTest, AListingNameThatCannotBeUsedStopsBeforeExtraction) {
  std::vector<std::string> lines = RequiredKeys();
  lines.push_back("NDESC=FDN:FIDONET");
  // This later OUTPUT= line replaces the one from the required keys. Validation completes, and
  // CheckListingNames then reports it.
  lines.push_back("OUTPUT=nul");
  EXPECT_EQ(Run(ConfigText(lines), Block("MAIN")), kExitConfigError);
  EXPECT_EQ(screen().RowTrimmed(16), "Validating Configuration File : COMPLETE");
  // The failing line is echoed upper-cased on its own row, with the bar below it.
  EXPECT_EQ(screen().RowTrimmed(17), "OUTPUT=NUL");
  EXPECT_EQ(screen().RowTrimmed(18), " Bad file name");
  ExpectColors(screen(), 18, 1, 15, platform::kBrightWhite, platform::kRed);
  ExpectColors(screen(), 17, 1, 80, platform::kLightGrey, platform::kBlack);
  // No TEMP file and no commands show that extraction and the sort never began.
  EXPECT_FALSE(fake().files.FileContents("TEMP"));
  EXPECT_TRUE(rec.fake.processes.commands().empty());
}

TEST_F(RunGeneratorStagesTest, FullRunWritesTheListingAndLeavesNoWorkFile) {
  std::vector<std::string> lines = {"SORT=N", "NUMCOL=RIGHT", "INPUT=CONFS.DAT",
                                    "OUTPUT=LIST.TXT", "NDESC=TPN:TIDE POOL NET",
                                    "NETCONF=TPN:0:9:R", "SEPCNFN=Y", "COLUMNS=1"};
  // The earlier listing is replaced only by a complete run.
  fake().files.SetFile("LIST.TXT", "the previous listing");
  EXPECT_EQ(Run(ConfigText(lines), Block("MAIN") + Block("CHAT")), kExitSuccess);
  const std::optional<std::string> listing = fake().files.FileContents("LIST.TXT");
  ASSERT_TRUE(listing);
  // NETCONF=TPN:0:9:R marks numbers 0 to 9 as type R, and the blocks are numbered in file order,
  // so MAIN is 0 and CHAT is 1. Each name is followed by 69 dots and a number right-aligned in 5,
  // with the type shown in lower case.
  EXPECT_NE(listing->find("\r\n@X06MAIN" + std::string(69, '.') + "@X0A    0@X07r\r\n"
                          "@X06CHAT" + std::string(69, '.') + "@X0A    1@X07r\r\n"),
            std::string::npos);
  // With SEPCNFN=Y, the one network gets a file named by its code, with the same text as the
  // listing.
  EXPECT_EQ(fake().files.FileContents("TPN"), listing);
  EXPECT_EQ(fake().files.FileNames(),
            (std::vector<std::string>{"LIST.TXT", "TMARK.CFG", "TMARK.LCK", "TPN", "confs.dat"}));
  // The sort by number runs on CONFSEQ alone instead of TEMPHOLD.
  EXPECT_EQ(rec.fake.processes.commands(), std::vector<std::string>{"TMARKSRT CONFSEQ"});
}

TEST(RunGeneratorTest, ConfigurationFileThatIsNoFileStopsWithItsTrueReason) {
  struct Case {
    const char* what;
    std::function<void(platform::MemFileSystem&)> make;
    std::string message;
  } const cases[] = {
      {"a directory", [](platform::MemFileSystem& files) { files.AddDir("TMARK.CFG"); },
       "Is a directory: \"TMARK.CFG\""},
      {"a FIFO", [](platform::MemFileSystem& files) { files.AddSpecialFile("tmark.cfg"); },
       "Not a regular file: \"TMARK.CFG\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::FakePlatform fake;
    c.make(fake.files);
    EXPECT_EQ(RunGenerator(fake.platform), kExitSystemFailure);
    EXPECT_EQ(fake.screen.RowTrimmed(1), c.message);
    // No bells: this is not "Not Found!!!".
    EXPECT_EQ(std::count(fake.screen.events().begin(), fake.screen.events().end(), "bell"), 0);
  }
}

TEST_F(RunGeneratorStagesTest, DefinitionFileThatIsNoFileStopsWithItsTrueReason) {
  struct Case {
    const char* what;
    std::function<void(platform::MemFileSystem&)> make;
    std::string message;
  } const cases[] = {
      {"a directory", [](platform::MemFileSystem& files) { files.AddDir("CONFS.DAT"); },
       "Is a directory: \"CONFS.DAT\""},
      {"a device", [](platform::MemFileSystem& files) { files.AddSpecialFile("CONFS.DAT"); },
       "Not a regular file: \"CONFS.DAT\""},
      {"a loop of links",
       [](platform::MemFileSystem& files) {
         // The two links point at each other, so resolving CONFS.DAT never ends in a file.
         files.AddLink("CONFS.DAT", "LOOP");
         files.AddLink("LOOP", "CONFS.DAT");
       },
       "Too many symbolic links: \"CONFS.DAT\""},
      {"a link to nothing",
       [](platform::MemFileSystem& files) { files.AddLink("CONFS.DAT", "GONE"); },
       "File not found: \"CONFS.DAT\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RecordingPlatform fresh;
    c.make(fresh.fake.files);
    fresh.fake.files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
    EXPECT_EQ(RunGenerator(fresh.platform), kExitSystemFailure);
    // The extraction label stays without "COMPLETE", and the reason for the stop is on the next
    // row.
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(17), "Extracting Conference Names   :");
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(18), c.message);
  }
}

TEST_F(RunGeneratorStagesTest, LinksNamedLikeWorkFilesAreRemovedNotFollowed) {
  // TEMPHOLD is a link to a name that does not exist. Writing through it would create ELSEWHERE.
  fake().files.AddLink("TEMPHOLD", "ELSEWHERE");
  fake().files.SetFile("VICTIM", "a file of the board");
  // Deleting work files must remove this link itself and leave VICTIM unchanged.
  fake().files.AddLink("thold", "VICTIM");
  EXPECT_EQ(Run(ConfigText(RequiredKeys()), Block("MAIN")), kExitSuccess);
  EXPECT_FALSE(fake().files.LinkExists("TEMPHOLD"));
  EXPECT_FALSE(fake().files.LinkExists("thold"));
  EXPECT_FALSE(fake().files.FileContents("ELSEWHERE"));
  EXPECT_EQ(fake().files.FileContents("VICTIM"), "a file of the board");
}

// The sort by name makes "tempx" in that spelling; a signal while it runs
// must find the file under the name it really has.
TEST_F(RunGeneratorStagesTest, TheSortOutputIsRegisteredBeforeTheSortStarts) {
  std::vector<std::string> lines = RequiredKeys();
  lines[0] = "SORT=A";
  std::vector<std::string> registered_during_sort;
  InstallSortStandIn(fake());
  platform::FakeProcessRunner::Handler sort = [&](std::string_view command_line,
                                                  platform::ProcessResult* result) {
    registered_during_sort = fake().interrupts.files();
    platform::FakePlatform scratch;
    scratch.files.SetFile("TEMPHOLD", *fake().files.FileContents("TEMPHOLD"));
    InstallSortStandIn(scratch);
    platform::Status status = scratch.processes.Run(command_line, result);
    fake().files.SetFile("tempx", *scratch.files.FileContents("tempx"));
    return status;
  };
  fake().processes.SetHandler(sort);
  EXPECT_EQ(Run(ConfigText(lines), Block("MAIN")), kExitSuccess);
  // tempx is registered under its exact lower-case spelling, before the sort makes it.
  EXPECT_EQ(registered_during_sort, (std::vector<std::string>{"TEMPHOLD", "TEMP", "tempx"}));
  // After a complete run nothing is left registered.
  EXPECT_TRUE(fake().interrupts.files().empty());
}

TEST_F(RunGeneratorStagesTest, WorkFilesAreRemovedOnInterruptWhileTheyExist) {
  std::vector<std::string> lines = RequiredKeys();
  lines[0] = "SORT=N";
  lines.push_back("NDESC=TPN:TIDE POOL NET");
  lines.push_back("SEPCNFN=Y");
  std::vector<std::string> registered_during_sort;
  InstallSortStandIn(fake());
  platform::FakeProcessRunner::Handler sort = [&](std::string_view command_line, platform::ProcessResult* result) {
    registered_during_sort = fake().interrupts.files();
    platform::FakePlatform scratch;
    scratch.files.SetFile("CONFSEQ", *fake().files.FileContents("CONFSEQ"));
    InstallSortStandIn(scratch);
    platform::Status status = scratch.processes.Run(command_line, result);
    fake().files.SetFile("CONFSEQ", *scratch.files.FileContents("CONFSEQ"));
    return status;
  };
  fake().processes.SetHandler(sort);
  EXPECT_EQ(Run(ConfigText(lines), Block("MAIN")), kExitSuccess);
  EXPECT_EQ(registered_during_sort,
            (std::vector<std::string>{"TEMPHOLD", "TEMP", "CONFSEQ"}));
  // A complete run removed or renamed them all itself.
  EXPECT_TRUE(fake().interrupts.files().empty());
}

TEST_F(RunGeneratorStagesTest, MissingDefinitionFileStopsTheExtraction) {
  fake().files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
  EXPECT_EQ(RunGenerator(rec.platform), kExitSystemFailure);
  EXPECT_EQ(screen().RowTrimmed(17), "Extracting Conference Names   :");
  EXPECT_EQ(screen().RowTrimmed(18), "File not found: \"CONFS.DAT\"");
  // "File not found: \"CONFS.DAT\"" is 27 characters, so the red bar covers columns 1 to 27.
  ExpectColors(screen(), 18, 1, 27, platform::kBrightWhite, platform::kRed);
  EXPECT_EQ(fake().files.open_files(), 0);
}

TEST(RunGeneratorTest, RunningOutOfMemoryStopsWithOutOfMemory) {
  platform::FakePlatform fake;
  fake.files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
  platform::NamedFileFaults files(fake.files);
  // The platform is assembled by hand from the fake's parts with the wrapped files swapped in. The
  // open of CONFS.DAT then ends in the driver's out-of-memory path.
  files.RunOutOfMemoryOpening("CONFS.DAT");
  platform::Platform platform{fake.screen, files,           fake.streams,
                              fake.processes, fake.environment, fake.clock};

  EXPECT_EQ(RunGenerator(platform), kExitSystemFailure);
  EXPECT_EQ(fake.screen.RowTrimmed(17), "Extracting Conference Names   :");
  EXPECT_EQ(fake.screen.RowTrimmed(18), "Out of memory");
  // "Out of memory" is 13 characters, the length of the red bar.
  ExpectColors(fake.screen, 18, 1, 13, platform::kBrightWhite, platform::kRed);
  EXPECT_EQ(fake.files.open_files(), 0);  // TEMPHOLD was closed on the way out
}

// A second run while one holds the board stops before the screen is
// cleared, with its own exit code, and touches no file.
TEST(RunGeneratorTest, ASecondRunStopsWhileTheBoardIsHeld) {
  platform::FakePlatform fake;
  fake.files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
  fake.files.SetFile("TEMPHOLD", "the first run's");
  std::unique_ptr<platform::FileLock> first_run;
  // The lock is taken as a first run would hold it.
  ASSERT_TRUE(fake.files.TryLock("TMARK.LCK", platform::LockTarget::kCreateFile, &first_run).ok());

  EXPECT_EQ(RunGenerator(fake.platform), kExitBoardBusy);
  EXPECT_EQ(fake.screen.RowTrimmed(1),
            "Another TIDEMARK run holds this board (TMARK.LCK): nothing was changed");
  // No events means the screen was never cleared and no bell rang: the busy message is shown
  // before anything else.
  EXPECT_EQ(fake.screen.events(), std::vector<std::string>{});
  EXPECT_EQ(fake.files.FileContents("TEMPHOLD"), "the first run's");
  EXPECT_EQ(fake.files.FileNames(), (std::vector<std::string>{"TEMPHOLD", "TMARK.CFG", "TMARK.LCK"}));

  // Releasing the lock lets the next RunGenerator take it.
  first_run.reset();
  InstallSortStandIn(fake);
  // Once the lock is free the run goes on, as far as the missing INPUT= file.
  EXPECT_EQ(RunGenerator(fake.platform), kExitSystemFailure);
  EXPECT_FALSE(fake.files.FileContents("TEMPHOLD"));
}

TEST(RunTidemarkTest, OptionsAndUsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::string output;
    std::string error;
  } const cases[] = {
      {{"--help"}, kExitSuccess, HelpText(), ""},
      {{"--version"}, kExitSuccess, "TIDEMARK " TIDEMARK_VERSION "\n", ""},
      {{"-h"}, kExitUsageError, "", "TIDEMARK: unknown argument \"-h\"; TIDEMARK --help shows the usage\n"},
      {{""}, kExitUsageError, "", "TIDEMARK: unknown argument \"\"; TIDEMARK --help shows the usage\n"},
      {{"--check", "x"}, kExitUsageError, "",
       "TIDEMARK: unknown argument \"x\"; TIDEMARK --help shows the usage\n"},
  };
  for (const Case& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile("TMARK.CFG", ConfigText(RequiredKeys()));
    // The first argument is printed on failure, so a failing case can be identified.
    EXPECT_EQ(RunTidemark(fake.platform, c.arguments), c.exit_code) << c.arguments[0];
    EXPECT_EQ(fake.streams.output(), c.output);
    EXPECT_EQ(fake.streams.error(), c.error);
    // Nothing is read, written or shown.
    EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"TMARK.CFG"});
    EXPECT_EQ(fake.files.open_calls(), 0);
    EXPECT_EQ(fake.screen.RowTrimmed(1), "");
  }
  EXPECT_NE(HelpText().find("--check"), std::string::npos);
  EXPECT_NE(HelpText().find("man TIDEMARK"), std::string::npos);
}

TEST(RunGeneratorTest, AConfigurationLineTooLongToReadStopsWithItsFirstCharacters) {
  platform::FakePlatform fake;
  InstallSortStandIn(fake);
  std::vector<std::string> lines = RequiredKeys();
  // The line is longer than the configuration reader accepts, so it stops while reading rather
  // than as a BLINE= length error.
  lines.push_back("BLINE=" + std::string(platform::kMaxLineLength, 'x'));
  fake.files.SetFile("TMARK.CFG", ConfigText(lines));
  EXPECT_EQ(RunGenerator(fake.platform), kExitConfigError);
  // The echo is cut to fit: 32 label characters, "BLINE=" and 34 x's make 72, and kCutMark brings
  // the row to 75.
  EXPECT_EQ(fake.screen.RowTrimmed(16),
            "Validating Configuration File : BLINE=" + std::string(34, 'x') + "...");
  EXPECT_EQ(fake.screen.RowTrimmed(17), " Line Too Long! Maximum = 65536 Characters");
  // Only the configuration and lock files remain, so the stop removed TEMPHOLD.
  EXPECT_EQ(fake.files.FileNames(), (std::vector<std::string>{"TMARK.CFG", "TMARK.LCK"}));
}

// There are two networks, each with its own range, and SEPCNFN=Y gives each a separate file
// besides the listing.
const std::vector<std::string> separate_files_config = {
    "SORT=A", "NUMCOL=LEFT", "INPUT=CONFS.DAT", "OUTPUT=LIST.TXT", "SEPCNFN=Y",
    "NDESC=ABC:ALPHA NET", "NDESC=XYZ:XRAY NET", "NETCONF=ABC:0:0:P", "NETCONF=XYZ:1:1:R"};

// The listing and the per-network files move into place with the ending
// signals held: a SIGTERM at any of the renames waits for the last.
TEST(RunGeneratorTest, ThePublishStepRunsWithTheEndingSignalsHeld) {
  platform::FakePlatform fake;
  InstallSortStandIn(fake);
  fake.files.SetFile("TMARK.CFG", ConfigText(separate_files_config));
  fake.files.SetFile("CONFS.DAT", Block("Main") + Block("Chat"));
  std::vector<std::pair<std::string, bool>> replaces;
  // The callback runs at each step SteppingFiles reports for a name. It records only the listing,
  // the two network files and the TM temporary names, together with whether the ending signals
  // were held at that moment.
  platform::SteppingFiles files(fake.files, [&](std::string_view name) {
    if (name == "LIST.TXT" || name == "ABC" || name == "XYZ" || name.starts_with("TM")) {
      replaces.emplace_back(std::string(name), fake.interrupts.held());
    }
  });
  platform::Platform platform{fake.screen,      files,      fake.streams,    fake.processes,
                              fake.environment, fake.clock, fake.interrupts};

  EXPECT_EQ(RunGenerator(platform), kExitSuccess);
  // The files are written unheld; every move into place is held.
  EXPECT_EQ(replaces, (std::vector<std::pair<std::string, bool>>{
                                                                 {"TMLIST-1.$$$", false},
                                                                 {"TMNET01-1.$$$", false},
                                                                 {"TMNET02-1.$$$", false},
                                                                 {"LIST.TXT", true},
                                                                 {"ABC", true},
                                                                 {"XYZ", true}}));
  // The signals are released once the last move is done.
  EXPECT_FALSE(fake.interrupts.held());
}

// A second run started at any stage of a first one in the same board
// stops at once and changes nothing; the first run completes.
TEST(RunGeneratorTest, ASecondRunAtEveryStageOfTheFirstChangesNothing) {
  platform::FakePlatform fake;
  InstallSortStandIn(fake);
  fake.files.SetFile("TMARK.CFG", ConfigText(separate_files_config));
  fake.files.SetFile("CONFS.DAT", Block("Main") + Block("Chat"));
  std::vector<std::string> stages_met;
  // At every file step of the first run, a whole second run is started on the same files, with its
  // own screen and streams. The callback snapshots every file before and after that second run.
  platform::SteppingFiles files(fake.files, [&](std::string_view name) {
    std::map<std::string, std::optional<std::string>> before;
    for (const std::string& file : fake.files.FileNames()) before[file] = fake.files.FileContents(file);
    platform::VirtualScreen second_screen;
    platform::FakeStreams second_streams;
    platform::Platform second{second_screen,    fake.files, second_streams, fake.processes,
                              fake.environment, fake.clock};
    // The second run has no interrupts member in its platform and must stop at the lock with the
    // busy exit code.
    EXPECT_EQ(RunGenerator(second), kExitBoardBusy) << name;
    EXPECT_EQ(second_screen.RowTrimmed(1),
              "Another TIDEMARK run holds this board (TMARK.LCK): nothing was changed");
    std::map<std::string, std::optional<std::string>> after;
    for (const std::string& file : fake.files.FileNames()) after[file] = fake.files.FileContents(file);
    // Every name and every content, including absent ones, is unchanged by the second run.
    EXPECT_EQ(after, before) << name;
    stages_met.emplace_back(name);
  });
  platform::Platform first{fake.screen,      files,      fake.streams,    fake.processes,
                           fake.environment, fake.clock, fake.interrupts};

  EXPECT_EQ(RunGenerator(first), kExitSuccess);
  // Validation, extraction, sorting, the listing and its publishing.
  for (const char* stage : {"TEMPHOLD", "TEMP", "THOLD", "TMLIST-1.$$$", "TMNET02-1.$$$", "XYZ"}) {
    EXPECT_NE(std::find(stages_met.begin(), stages_met.end(), stage), stages_met.end()) << stage;
  }
  // The first run still completed and published its listing.
  EXPECT_TRUE(fake.files.FileContents("LIST.TXT"));
}

}  // namespace
}  // namespace generator
