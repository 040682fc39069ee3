// End-to-end runs of the built TIDEMARK in fresh scratch directories, with
// standard output a file (so the screen arrives as a plain transcript) and
// standard input not a terminal.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <functional>
#include <map>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generator/driver.h"
#include "generator/sort_stand_in_test_util.h"
#include "platform/scratch_directory_test_util.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

class TidemarkProgramTest : public testing::Test {
 protected:
  void CopyFixture(const std::string& name) {
    fs::copy(fs::path(FIXTURES_DIR) / "generator" / name, directory_,
             fs::copy_options::recursive);
  }

  void WriteFile(const std::string& name, const std::string& contents) {
    std::ofstream(directory_ / name, std::ios::binary) << contents;
  }

  std::optional<std::string> ReadFile(const std::string& name) {
    std::ifstream in(directory_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The files of the board, apart from the lock file that every run
  // leaves, empty, by design (a lock file deleted by its holder could be
  // locked twice).
  std::set<std::string> Files() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = fs::relative(entry.path(), directory_).string();
      if (name == "TMARK.LCK") {
        EXPECT_EQ(fs::file_size(entry.path()), 0u);
        continue;
      }
      names.insert(name);
    }
    return names;
  }

  // Runs `program` in the scratch directory with standard output and error
  // on one file; the transcript goes to `transcript_` and the exit code is
  // returned (-1 for a signal). `path` replaces PATH when given.
  int Run(const std::string& program = TIDEMARK_PATH, const std::string& path = "",
          const std::string& argument = "") {
    program_test::Launch launch;
    launch.argv = {program};
    if (!argument.empty()) launch.argv.push_back(argument);
    launch.directory = directory_;
    launch.output = fs::path(transcript_directory_.path()) / "transcript";
    if (!path.empty()) launch.environment = {{"PATH", path}};
    const program_test::ProgramRun run = program_test::Run(launch);
    transcript_ += run.output;
    return run.exit_code;
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path directory_{scratch_.path()};
  // Outside the board's directory, whose files the tests compare.
  platform::ScratchDirectory transcript_directory_{/*enter=*/false};
  std::string transcript_;
};

// The transcript of the title screen, rows 1 to 15.
const std::string title_screen =
    "\n"
    "                                  TIDEMARK\n"
    "\n\n"
    "               Automated Network/Conference Listing Generator\n"
    "\n"
    "                     Conference Lists by Message Network\n"
    "\n"
    "                        Version: 2.6   Date: 05/22/95\n"
    "\n\n\n\n" +
    std::string(79, '_') + "\n\n";

TEST_F(TidemarkProgramTest, MissingConfigurationFileEndsWithCodeOneAndCreatesNothing) {
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(transcript_, "\n\n\nConfiguration File: TMARK.CFG Not Found!!!\n");
  EXPECT_TRUE(Files().empty());
}

// The screen of a complete run, up to the sort program's own output and
// from the listing stage on.
const std::string stages_before_sorting = title_screen +
                                          "Validating Configuration File : COMPLETE\n"
                                          "Extracting Conference Names   : COMPLETE\n"
                                          "Creating Conference Records   : COMPLETE\n"
                                          "Sorting Conference Records    :";
const std::string stages_to_listing = stages_before_sorting + " COMPLETE\n";

std::string ClosingLines(const std::string& listing) {
  return "\n                 Conference Listing Generated ---- Thank You\n"
         "Preview it as callers see it: tmview " +
         listing + "\n";
}

TEST_F(TidemarkProgramTest, ValidConfigurationWritesTheListing) {
  CopyFixture("valid");
  for (const char* stale : {"THOLD", "TEMPX", "TEMPHOLD", "TEMP", "CONFSEQ"}) {
    WriteFile(stale, "from an interrupted run");
  }

  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(transcript_.starts_with(stages_to_listing)) << transcript_;
  EXPECT_TRUE(transcript_.ends_with("Creating Conference Listing: PASS # 0  READING Rcd: 0\n" +
                                    ClosingLines("CONFLIST.TXT")))
      << transcript_;

  // INPUT=board\Confs.Dat, upper-cased, still finds board/confs.dat; the
  // three conferences and the CONF= line are listed in name order.
  const std::optional<std::string> listing = ReadFile("CONFLIST.TXT");
  ASSERT_TRUE(listing);
  EXPECT_NE(listing->find("\r\n  @X0A    1@X07  @X0EChat                @X0A    2@X07  @X0EFishing Repor"
                          "       @X0A    0@X07  @X0EMain Board   \r\n"
                          "  @X0A  500@X07r @X0ESYSOP NOTES         \r\n"),
            std::string::npos)
      << *listing;
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "board/confs.dat", "CONFLIST.TXT"}));
}

TEST_F(TidemarkProgramTest, LfOnlyFilesReadLikeCrLfFiles) {
  CopyFixture("lf_only");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(transcript_.starts_with(stages_to_listing)) << transcript_;
  // No NDESC= line: the listing is empty, and nothing else is left.
  EXPECT_EQ(ReadFile("CONFLIST.TXT"), "");
  EXPECT_EQ(Files(), (std::set<std::string>{"tmark.cfg", "confs.dat", "CONFLIST.TXT"}));
}

// Boards whose listings were worked out line by line from the page layout:
// columns, number side, sort order, page breaks, network codes, bottom
// lines and board names of odd and even length. Each expected/ file must
// come out byte for byte, and nothing else may be left behind.
TEST_F(TidemarkProgramTest, ListingsComeOutByteForByte) {
  const char* const boards[] = {
      "one_column_right",        // NUMCOL=RIGHT, SORT=A, hidden names, CONF= numbers "12345" and "5  "
      "three_columns_by_number", // SORT=N, an empty network, 2- and 4-letter codes, FIDO- not under FID
      "four_columns_full_page",  // COLUMNS= absent, 13 full rows and the extra empty page
      "five_digit_conf",         // COLUMNS=4 with a number of five digits: three columns
      "separate_files",          // SEPCNFN=Y, a code used twice
  };
  for (const char* board : boards) {
    SCOPED_TRACE(board);
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    transcript_.clear();
    CopyFixture(board);
    const fs::path expected = directory_ / "expected";
    std::set<std::string> left = {"TMARK.CFG", "CONFS.DAT"};
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const auto& entry : fs::directory_iterator(expected)) {
      std::ifstream in(entry.path(), std::ios::binary);
      outputs.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), {}));
      left.insert(entry.path().filename().string());
    }
    fs::remove_all(expected);

    EXPECT_EQ(Run(), 0) << transcript_;
    for (const auto& [name, bytes] : outputs) EXPECT_EQ(ReadFile(name), bytes) << name;
    EXPECT_EQ(Files(), left);
  }
}

TEST_F(TidemarkProgramTest, TenThousandConferenceLinesUseThreeColumns) {
  CopyFixture("ten_thousand_lines");
  // 10001 conferences: 0 to 9999 become lines, most of them in a network
  // that is not listed; 10000 lies beyond the highest listable number.
  std::string definitions;
  for (int number = 0; number <= 10000; ++number) {
    definitions += "Topic " + std::to_string(number) + "\r\n";
    for (int line = 1; line < 33; ++line) definitions += "x\r\n";
  }
  WriteFile("CONFS.DAT", definitions);
  const std::optional<std::string> expected = ReadFile("expected/LIST.BBS");
  ASSERT_TRUE(expected);
  fs::remove_all(directory_ / "expected");

  EXPECT_EQ(Run(), 0) << transcript_;
  EXPECT_EQ(ReadFile("LIST.BBS"), expected);
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "CONFS.DAT", "LIST.BBS"}));
}

TEST_F(TidemarkProgramTest, LeftoversOfAnInterruptedRunGoInEverySpelling) {
  CopyFixture("separate_files");
  fs::remove_all(directory_ / "expected");
  fs::create_directory(directory_ / "elsewhere");
  for (const char* name : {"tempx", "TEMPX", "Temphold", "THOLD", "confseq", "CONFSEQ.$$$",
                           "TMLIST.$$$", "tmnet02.$$$"}) {
    WriteFile(name, "from an interrupted run");
  }
  // A link named like a work file goes; what it points to is never made.
  fs::create_symlink("elsewhere/target", directory_ / "temp");
  WriteFile("LIST.BBS", "the previous listing");

  EXPECT_EQ(Run(), 0) << transcript_;
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "CONFS.DAT", "LIST.BBS", "TPN", "ABC"}));
  EXPECT_FALSE(fs::exists(fs::symlink_status(directory_ / "temp")));
  EXPECT_NE(ReadFile("LIST.BBS"), "the previous listing");
}

TEST_F(TidemarkProgramTest, AFailingSortStopsTheRunAndKeepsThePreviousListing) {
  CopyFixture("separate_files");
  fs::remove_all(directory_ / "expected");
  WriteFile("LIST.BBS", "the previous listing");
  // A copy of TIDEMARK with a sort program beside it that fails, and no
  // other sort program on PATH.
  fs::create_directory(directory_ / "bin");
  fs::copy_file(TIDEMARK_PATH, directory_ / "bin" / "TIDEMARK");
  WriteFile("bin/TMARKSRT", "#!/bin/sh\necho 'no room for the work files' >&2\nexit 3\n");
  fs::permissions(directory_ / "bin" / "TMARKSRT", fs::perms::owner_all);

  EXPECT_EQ(Run((directory_ / "bin" / "TIDEMARK").string(), "/usr/bin:/bin"), 4);
  // The sort's message has a line of its own, as on the final screen.
  EXPECT_EQ(transcript_, stages_before_sorting + "\nno room for the work files\n"
                         "Sort program failed with exit code 3: \"TMARKSRT TEMPHOLD tempx\"\n");
  EXPECT_EQ(ReadFile("LIST.BBS"), "the previous listing");
  EXPECT_FALSE(ReadFile("THOLD"));
}

// A sysop installs the two programs together: the sort beside TIDEMARK
// runs, not an older copy earlier on PATH.
TEST_F(TidemarkProgramTest, TheSortBesideTheGeneratorWinsOverOneEarlierOnPath) {
  CopyFixture("separate_files");
  fs::remove_all(directory_ / "expected");
  fs::create_directory(directory_ / "decoy");
  WriteFile("decoy/TMARKSRT", "#!/bin/sh\necho decoy ran >&2\nexit 3\n");
  fs::permissions(directory_ / "decoy" / "TMARKSRT", fs::perms::owner_all);

  EXPECT_EQ(Run(TIDEMARK_PATH, (directory_ / "decoy").string() + ":/usr/bin:/bin"), 0)
      << transcript_;
  EXPECT_EQ(transcript_.find("decoy ran"), std::string::npos) << transcript_;
  EXPECT_TRUE(ReadFile("LIST.BBS"));
}

// Screen output that cannot be written (a full disk here; a closed pipe
// alike) is no complete run: the listing is written, and the exit code and
// standard error say that the screen was lost.
TEST_F(TidemarkProgramTest, LostScreenOutputIsNoCleanEnd) {
  CopyFixture("separate_files");
  fs::remove_all(directory_ / "expected");
  const std::string command = "cd '" + directory_.string() + "' && '" + TIDEMARK_PATH +
                              "' </dev/null >/dev/full 2>err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  const std::optional<std::string> error = ReadFile("err.txt");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("TIDEMARK: screen output: "), std::string::npos) << *error;
  EXPECT_TRUE(ReadFile("LIST.BBS"));
}

TEST_F(TidemarkProgramTest, InputsThatAreNoFilesStopWithTheirTrueReason) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& d) { ::mkfifo((d / "PIPE").c_str(), 0600); }, "PIPE",
       "Not a regular file: \"PIPE\""},
      {"an endless device", [](const fs::path&) {}, "/dev/zero",
       "Not a regular file: \"/DEV/ZERO\""},
      {"a directory", [](const fs::path& d) { fs::create_directory(d / "BOARD"); }, "BOARD",
       "Is a directory: \"BOARD\""},
      {"a loop of links",
       [](const fs::path& d) {
         fs::create_symlink("LOOPB", d / "LOOPA");
         fs::create_symlink("LOOPA", d / "LOOPB");
       },
       "LOOPA", "Too many symbolic links: \"LOOPA\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    transcript_.clear();
    c.make(directory_);
    WriteFile("TMARK.CFG", "Board\r\nr\r\nr\r\nSORT=A\r\nNUMCOL=LEFT\r\nINPUT=" + c.input +
                               "\r\nOUTPUT=LIST.BBS\r\n");
    EXPECT_EQ(Run(), 3);
    EXPECT_EQ(transcript_, title_screen + "Validating Configuration File : COMPLETE\n"
                                          "Extracting Conference Names   :\n" +
                               c.message + "\n");
  }
}

TEST_F(TidemarkProgramTest, ConfigurationFileThatIsADirectoryIsNotCalledMissing) {
  fs::create_directory(directory_ / "TMARK.CFG");
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(transcript_, "Is a directory: \"TMARK.CFG\"\n");
}

// The sample board's configuration with its OUTPUT= line replaced.
std::string SampleConfigWithOutput(const std::string& config, const std::string& output) {
  const std::size_t start = config.find("OUTPUT=");
  const std::size_t end = config.find("\r\n", start);
  return config.substr(0, start) + "OUTPUT=" + output + config.substr(end);
}

const fs::path sample_board = fs::path(FIXTURES_DIR) / ".." / ".." / "examples" / "board";

// A board keeps its display files where it likes; comments may open the
// configuration. The listing is the same bytes whatever the route.
TEST_F(TidemarkProgramTest, SampleBoardListingIsTheSameWhereverItGoes) {
  const std::string config = program_test::read_file(sample_board / "TMARK.CFG");
  const std::string definitions = program_test::read_file(sample_board / "CONFS.DAT");
  WriteFile("TMARK.CFG", config);
  WriteFile("CONFS.DAT", definitions);
  ASSERT_EQ(Run(), 0) << transcript_;
  const std::optional<std::string> reference = ReadFile("CONFLIST.BBS");
  ASSERT_TRUE(reference);

  struct Case {
    const char* what;
    std::string config;
    std::string listing;  // where the listing is to be found
  };
  const std::string absolute = (directory_ / "srv" / "gen").string();
  const Case cases[] = {
      {"a relative path with \\", SampleConfigWithOutput(config, "GEN\\CONFLIST.BBS"),
       "GEN/CONFLIST.BBS"},
      {"a relative path in other letter case", SampleConfigWithOutput(config, "gen/sub/conflist.bbs"),
       "GEN/SUB/CONFLIST.BBS"},
      {"an absolute path", SampleConfigWithOutput(config, absolute + "/CONFLIST.BBS"),
       "srv/gen/CONFLIST.BBS"},
      {"comments before and among the header lines",
       "; The Tide Pool's nightly listing\r\n;\r\n" + config.substr(0, config.find("\r\n") + 2) +
           "; reserved lines follow\r\n" + config.substr(config.find("\r\n") + 2),
       "CONFLIST.BBS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(directory_);
    fs::create_directories(directory_ / "GEN" / "SUB");
    fs::create_directories(directory_ / "srv" / "gen");
    transcript_.clear();
    WriteFile("TMARK.CFG", c.config);
    WriteFile("CONFS.DAT", definitions);
    EXPECT_EQ(Run(), 0) << transcript_;
    EXPECT_EQ(ReadFile(c.listing), reference);
    EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "CONFS.DAT", c.listing}));
    EXPECT_TRUE(fs::exists(directory_ / "TMARK.LCK"));
  }
}

// What cannot be a listing file stops the run before anything is written.
TEST_F(TidemarkProgramTest, OutputNamesThatCannotBeAListingFile) {
  const std::string config = program_test::read_file(sample_board / "TMARK.CFG");
  const char* const names[] = {
      "",           "GEN\\",      "GEN/",     "GEN",         "NOWHERE\\CONFLIST.BBS",
      "GEN\\NUL",   "CON.BBS",    "TMARK.CFG", "confs.dat",  ".\\TEMPX",
      "/dev/null",  "GEN\\FIFO",
  };
  for (const char* name : names) {
    SCOPED_TRACE(name);
    fs::remove_all(directory_);
    fs::create_directories(directory_ / "GEN");
    ::mkfifo((directory_ / "GEN" / "FIFO").c_str(), 0600);
    transcript_.clear();
    WriteFile("TMARK.CFG", SampleConfigWithOutput(config, name));
    fs::copy_file(sample_board / "CONFS.DAT", directory_ / "CONFS.DAT");
    const std::set<std::string> before = Files();

    EXPECT_EQ(Run(), 2);
    std::string upper = name;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(transcript_.ends_with("Validating Configuration File : COMPLETE\nOUTPUT=" + upper +
                                      "\n Bad file name\n"))
        << transcript_;
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(TidemarkProgramTest, ConfigurationErrorsEndWithCodeTwo) {
  CopyFixture("bad_columns");
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(transcript_, title_screen +
                             "Validating Configuration File : COLUMNS=2\n"
                             " Invalid Columns! Only 1, 3 or 4 is Valid\n");
}

TEST_F(TidemarkProgramTest, MissingKeyIsReportedAfterComplete) {
  CopyFixture("missing_output");
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(transcript_, title_screen +
                             "Validating Configuration File : COMPLETE\n"
                             "'OUTPUT=' Entry Missing!\n");
}

TEST_F(TidemarkProgramTest, MissingConferenceFileEndsWithCodeThree) {
  CopyFixture("missing_input_file");
  EXPECT_EQ(Run(), 3);
  EXPECT_EQ(transcript_, title_screen +
                             "Validating Configuration File : COMPLETE\n"
                             "Extracting Conference Names   :\n"
                             "File not found: \"NOFILE.DAT\"\n");
  // The stop takes the work file it made with it.
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG"}));
}

// The transcript of a run is its final screen, line for line: the same run
// on the virtual screen (with the sort stand-in) gives the rows to compare.
// A line longer than the screen is one transcript line for its two rows.
TEST_F(TidemarkProgramTest, TheTranscriptIsTheFinalScreenLineForLine) {
  const std::string config = program_test::read_file(sample_board / "TMARK.CFG");
  const std::string definitions = program_test::read_file(sample_board / "CONFS.DAT");
  const std::string long_bottom_line = "BLINE=" + std::string(71, 'x');
  struct Case {
    const char* what;
    std::string config;
    int exit_code;
    int wrapped_row;  // the first of two rows that make one line; 0: none
  } const cases[] = {
      {"the sample board", config, 0, 0},
      {"an error with a long echoed line",
       config.substr(0, config.find("NETLINE=")) + long_bottom_line + "\r\n" +
           config.substr(config.find("NETLINE=")),
       2, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    transcript_.clear();
    WriteFile("TMARK.CFG", c.config);
    WriteFile("CONFS.DAT", definitions);
    ASSERT_EQ(Run(), c.exit_code) << transcript_;

    platform::FakePlatform fake;
    generator::InstallSortStandIn(fake);
    fake.files.SetFile("TMARK.CFG", c.config);
    fake.files.SetFile("CONFS.DAT", definitions);
    ASSERT_EQ(generator::RunGenerator(fake.platform), c.exit_code);
    std::vector<std::string> rows;
    int last = platform::kScreenRows;
    while (last > 0 && fake.screen.RowTrimmed(last).empty()) --last;
    for (int row = 1; row <= last; ++row) {
      if (row == c.wrapped_row) {
        rows.push_back(fake.screen.RowText(row) + fake.screen.RowTrimmed(row + 1));
        ++row;
      } else {
        rows.push_back(fake.screen.RowTrimmed(row));
      }
    }
    std::string screen;
    for (const std::string& row : rows) screen += row + "\n";
    EXPECT_EQ(transcript_, screen);
    EXPECT_EQ(transcript_.find('\r'), std::string::npos);
  }
}

// Every way a run fails leaves the board as it was: the files that were
// there before, and the previous listing.
TEST_F(TidemarkProgramTest, EveryFailingEndLeavesOnlyWhatWasThere) {
  const std::string config = program_test::read_file(sample_board / "TMARK.CFG");
  struct Case {
    const char* what;
    std::string config;
    std::string sort_program;  // the stand-in's script; empty: the real sort
    int exit_code;
  } const cases[] = {
      {"a configuration error", config + "SORT=X\r\n", "", 2},
      {"a listing name that cannot be used", SampleConfigWithOutput(config, "NOWHERE\\LIST.BBS"), "",
       2},
      {"a missing definition file", config + "INPUT=GONE.DAT\r\n", "", 3},
      {"a failing sort", config, "#!/bin/sh\nexit 3\n", 4},
      {"a sort ended by SIGTERM, as a SIGTERM to the run ends it",
       config, "#!/bin/sh\nkill -TERM 0\nsleep 5\n", 128 + SIGTERM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    transcript_.clear();
    WriteFile("TMARK.CFG", c.config);
    fs::copy_file(sample_board / "CONFS.DAT", directory_ / "CONFS.DAT");
    WriteFile("CONFLIST.BBS", "the previous listing");
    std::string program = TIDEMARK_PATH;
    if (!c.sort_program.empty()) {
      fs::create_directory(directory_ / "bin");
      fs::copy_file(TIDEMARK_PATH, directory_ / "bin" / "TIDEMARK");
      WriteFile("bin/TMARKSRT", c.sort_program);
      fs::permissions(directory_ / "bin" / "TMARKSRT", fs::perms::owner_all);
      program = (directory_ / "bin" / "TIDEMARK").string();
    }
    const std::set<std::string> before = Files();

    EXPECT_EQ(Run(program, "/usr/bin:/bin"), c.exit_code) << transcript_;
    EXPECT_EQ(Files(), before);
    EXPECT_EQ(ReadFile("CONFLIST.BBS"), "the previous listing");
  }
}

// Two runs at once in one board: while the first waits in its sort, the
// second stops at once with its own exit code and changes nothing; the
// first then completes.
TEST_F(TidemarkProgramTest, ASecondRunWhileOneIsUnderWayStopsAndChangesNothing) {
  fs::copy_file(sample_board / "TMARK.CFG", directory_ / "TMARK.CFG");
  fs::copy_file(sample_board / "CONFS.DAT", directory_ / "CONFS.DAT");
  fs::create_directory(directory_ / "bin");
  fs::copy_file(TIDEMARK_PATH, directory_ / "bin" / "TIDEMARK");
  ASSERT_EQ(::mkfifo((directory_ / "GO").c_str(), 0600), 0);
  // The sort waits for a line on GO, then sorts with the real program.
  WriteFile("bin/TMARKSRT", "#!/bin/sh\nread line < GO\nexec '" + std::string(TMARKSRT_PATH) +
                                "' \"$@\"\n");
  fs::permissions(directory_ / "bin" / "TMARKSRT", fs::perms::owner_all);
  program_test::Launch first;
  first.argv = {(directory_ / "bin" / "TIDEMARK").string()};
  first.directory = directory_;
  first.output = directory_.parent_path() / (directory_.filename().string() + "-first.log");
  const pid_t first_run = program_test::Start(first);
  ASSERT_GT(first_run, 0);
  // The first run is in its sort once TEMPHOLD holds every line.
  for (int tries = 0; tries < 500 && !fs::exists(directory_ / "THOLD") &&
                      !(fs::exists(directory_ / "TEMPHOLD") && fs::exists(directory_ / "TEMP") &&
                        fs::file_size(directory_ / "TEMPHOLD") > 0);
       ++tries) {
    ::usleep(10000);
  }
  ::usleep(100000);
  std::map<std::string, std::string> before;
  for (const std::string& name : Files()) {
    if (name != "GO") before[name] = ReadFile(name).value_or("");
  }

  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(transcript_, "Another TIDEMARK run holds this board (TMARK.LCK): nothing was changed\n");
  std::map<std::string, std::string> after;
  for (const std::string& name : Files()) {
    if (name != "GO") after[name] = ReadFile(name).value_or("");
  }
  EXPECT_EQ(after, before);

  std::ofstream(directory_ / "GO") << "go\n";
  const program_test::ProgramRun finished = program_test::Wait(first_run, first);
  EXPECT_EQ(finished.exit_code, 0) << finished.output;
  EXPECT_TRUE(ReadFile("CONFLIST.BBS"));
  fs::remove(first.output);
}

// --check on a board with ten mistakes, one a line: all ten with their
// line numbers in one run, and no file changed.
TEST_F(TidemarkProgramTest, CheckReportsEveryPlantedMistakeAndChangesNothing) {
  const std::string config = program_test::read_file(sample_board / "TMARK.CFG");
  WriteFile("TMARK.CFG", config);
  fs::copy_file(sample_board / "CONFS.DAT", directory_ / "CONFS.DAT");
  ASSERT_EQ(Run(TIDEMARK_PATH, "", "--check"), 0) << transcript_;
  EXPECT_EQ(transcript_.find(": error:"), std::string::npos) << transcript_;
  EXPECT_TRUE(transcript_.ends_with("TMARK.CFG: 0 errors, 1 warning: a run would succeed\n"))
      << transcript_;

  // Lines 1 to 3 are the header; the sample's keyword lines follow.
  std::string planted = config;
  auto replace = [&](const std::string& from, const std::string& to) {
    const std::size_t at = planted.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    planted.replace(at, from.size(), to);
  };
  replace("NUMCOL=LEFT\r\n", "NUMCOL=UP\r\n");                         // line 5: error
  replace("NETLINE=Conferences by network\r\n", "\r\n");                // line 8: error
  replace("XCNF=@X0E\r\n", "XCNF=@X0G\r\n");                           // line 9: error
  replace("XHDB=@X1B\r\n", "COLUMNS=2\r\n");                           // line 11: error
  replace("NDESC=KLP:KELPNET\r\n", "NDESC=KELP:KELPNET\r\n");           // line 16: warning
  replace("NDESC=RFL:REEFLINK\r\n", "NDESC=RFL:R\r\n");                 // line 17: error
  replace("NETCONF=HBN:40:44:S\r\n", "NETCONF=HBN:44:40:S\r\n");        // line 21: error
  replace("NETCONF=DFN:150:219:P\r\n", "NETCONF=DFN:150:229:P\r\n");    // line 24: warning on 25
  replace("NETCONF=RFL:280:299:P\r\n", "NETCONF=RFX:280:299:P\r\n");    // line 26: warning
  replace("CONF=LOC:Sysop Files:901:F\r\n", "CONF=LOC:Sy:901:F\r\n");   // line 29: error
  WriteFile("TMARK.CFG", planted);
  const std::set<std::string> before = Files();
  transcript_.clear();

  EXPECT_EQ(Run(TIDEMARK_PATH, "", "--check"), 2);
  const std::pair<int, std::string> expected[] = {
      {5, "error: Valid Entries = LEFT or RIGHT"},
      {8, "error: Invalid Entry in Configuration File Correct and Re-Run.... (an empty line)"},
      {9, "error: Invalid Color Codes..."},
      {11, "error: Invalid Columns! Only 1, 3 or 4 is Valid"},
      {16, "warning: network code \"KELP\" is not three characters"},
      {17, "error: Entry too long!!......"},
      {21, "error: Invalid Entry !!......"},
      {25, "warning: overlaps line 24 (DFN): the first wins, so conferences 220-229 go to DFN"},
      {26, "warning: no NDESC= line for network \"RFX\": it hides 20 conferences"},
      {29, "error: Invalid Entry !!......"},
  };
  const std::string report = "\n" + transcript_;
  for (const auto& [line, text] : expected) {
    EXPECT_NE(report.find("\nTMARK.CFG:" + std::to_string(line) + ": " + text),
              std::string::npos)
        << line << ": " << text << "\n" << transcript_;
  }
  // Each error once; the warnings also name what the errors cost (the
  // network whose NDESC= line is wrong hides its conferences).
  EXPECT_NE(transcript_.find("\nTMARK.CFG: 7 errors, "), std::string::npos) << transcript_;
  EXPECT_TRUE(transcript_.ends_with("warnings: a run would stop\n")) << transcript_;
  EXPECT_EQ(Files(), before);
  EXPECT_FALSE(fs::exists(directory_ / "TMARK.LCK"));
}

}  // namespace
