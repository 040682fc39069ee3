// End-to-end runs of the built TIDEMARK in fresh scratch directories, with
// standard output a pipe (so the screen arrives as a plain transcript) and
// standard input not a terminal.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/posix/scratch_directory.h"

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

  std::set<std::string> Files() {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
      if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), directory_).string());
    }
    return names;
  }

  // Runs TIDEMARK in the scratch directory; the transcript goes to
  // `transcript_` and the exit code is returned.
  int Run() {
    const std::string command = "cd '" + directory_.string() + "' && '" TIDEMARK_PATH
                                "' </dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) transcript_.append(buffer, got);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path directory_{scratch_.path()};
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

TEST_F(TidemarkProgramTest, ValidConfigurationRunsValidationAndExtraction) {
  CopyFixture("valid");
  for (const char* stale : {"THOLD", "TEMPX", "TEMPHOLD", "TEMP", "CONFSEQ"}) {
    WriteFile(stale, "from an interrupted run");
  }

  // The sort program of this build does not sort yet: the run stops there,
  // says why, and writes no listing.
  EXPECT_EQ(Run(), 4);
  EXPECT_TRUE(transcript_.starts_with(title_screen +
                                      "Validating Configuration File : COMPLETE\n"
                                      "Extracting Conference Names   : COMPLETE\n"
                                      "Creating Conference Records   : COMPLETE\n"
                                      "Sorting Conference Records    :"))
      << transcript_;
  EXPECT_TRUE(transcript_.ends_with(
      "\nSort program failed with exit code 255: \"TMARKSRT TEMPHOLD tempx\"\n"))
      << transcript_;

  // INPUT=board\Confs.Dat, upper-cased, still finds board/confs.dat.
  auto field = [](std::string name) {
    name.resize(74, ' ');
    return name;
  };
  EXPECT_EQ(ReadFile("TEMP"), field("Main Board") + field("Chat") + field("Fishing Reports"));
  auto line = [](std::string name, const char* tail) {
    name.resize(74, ' ');
    return "TPN-" + name + tail + "\r\n";
  };
  EXPECT_EQ(ReadFile("TEMPHOLD"), line("SYSOP NOTES", " R   500") + line("Main Board", "       0") +
                                      line("Chat", "       1") + line("Fishing Reports", "       2"));
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "board/confs.dat", "TEMP", "TEMPHOLD"}));
}

TEST_F(TidemarkProgramTest, LfOnlyFilesReadLikeCrLfFiles) {
  CopyFixture("lf_only");
  EXPECT_EQ(Run(), 4);
  EXPECT_TRUE(transcript_.starts_with(title_screen +
                                      "Validating Configuration File : COMPLETE\n"
                                      "Extracting Conference Names   : COMPLETE\n"
                                      "Creating Conference Records   : COMPLETE\n"))
      << transcript_;
  std::string expected_temp = "Main Board";
  expected_temp.resize(74, ' ');
  expected_temp += "Chat";
  expected_temp.resize(148, ' ');
  EXPECT_EQ(ReadFile("TEMP"), expected_temp);
  EXPECT_EQ(ReadFile("TEMPHOLD"), "TPN-LF ONLY" + std::string(67, ' ') + " S     7\r\n");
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
  // The stop leaves the work files for the next start-up to remove.
  EXPECT_EQ(Files(), (std::set<std::string>{"TMARK.CFG", "TEMPHOLD"}));
}

}  // namespace
