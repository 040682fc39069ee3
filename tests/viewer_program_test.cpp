// End-to-end runs of the built tmview in a scratch directory, with standard
// output a pipe (so the display file arrives as plain text) and standard
// input not a terminal.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "platform/scratch_directory_test_util.h"

namespace {

namespace fs = std::filesystem;

struct Result {
  int exit_code = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

class TmviewProgramTest : public testing::Test {
 protected:
  TmviewProgramTest() {
    fs::copy_file(fs::path(FIXTURES_DIR) / "viewer" / "listing.bbs", directory_ / "LIST.BBS");
  }

  std::optional<std::string> ReadFile(const std::string& name) {
    std::ifstream in(directory_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs `command` in the scratch directory; "tmview" stands for the built
  // program, and the environment is the test's own with TERM dumb.
  Result Run(const std::string& arguments) {
    Result result;
    const std::string command = "cd '" + directory_.string() + "' && TERM=dumb '" TMVIEW_PATH
                                "' " + arguments + " </dev/null 2>errors.txt";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = ReadFile("errors.txt").value_or("");
    return result;
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path directory_{scratch_.path()};
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(TmviewProgramTest, ToAPipePrintsTheTextWithoutCodesInUtf8) {
  const Result result = Run("LIST.BBS");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.errors, "");
  const std::vector<std::string> lines = Lines(result.output);
  // Two pages of 21 display lines; the "@CLS@" lines leave nothing.
  ASSERT_EQ(lines.size(), 42u);
  std::string box_top = "\xE2\x95\x94";
  for (int i = 0; i < 77; ++i) box_top += "\xE2\x95\x90";
  box_top += "\xE2\x95\x97";
  EXPECT_EQ(lines[0], box_top);
  EXPECT_EQ(lines[7], "  31  Caf\xC3\xA9 Talk     2345s Support       ");
  EXPECT_EQ(lines[20], "MORE" + std::string(20, ' ') + "'r' Next to Conf. # = Restricted" +
                           std::string(20, ' ') + "MORE");
  EXPECT_EQ(lines[27], "Broken codes stay: @XZZ @X1 @FOO@ @x1F 100% & <ok>");
  for (const char* code : {"@X0", "@X1A", "@X8C", "@CLS@", "@MORE@", "\r"}) {
    EXPECT_EQ(result.output.find(code), std::string::npos) << code;
  }
}

TEST_F(TmviewProgramTest, WebPageIsWellFormedWithOneBlockPerPage) {
  const Result result = Run("--html LIST.HTM LIST.BBS");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errors, "");
  ASSERT_TRUE(ReadFile("LIST.HTM").has_value());

  // A strict XML parser reads the page; it prints the number of page
  // blocks and the texts of the second one.
  const std::string check =
      "python3 -c '\n"
      "import sys, xml.etree.ElementTree as ET\n"
      "root = ET.parse(sys.argv[1]).getroot()\n"
      "pages = [p for p in root.iter(\"pre\") if \"page\" in p.get(\"class\", \"\").split()]\n"
      "print(len(pages))\n"
      "print(\"\".join(pages[1].itertext()))\n"
      "' '" + (directory_ / "LIST.HTM").string() + "' 2>&1";
  FILE* pipe = ::popen(check.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string parsed;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) parsed.append(buffer, got);
  EXPECT_EQ(::pclose(pipe), 0) << parsed;
  const std::vector<std::string> lines = Lines(parsed);
  ASSERT_GE(lines.size(), 8u) << parsed;
  EXPECT_EQ(lines[0], "2");
  EXPECT_EQ(lines[7], "Broken codes stay: @XZZ @X1 @FOO@ @x1F 100% & <ok>");
}

TEST_F(TmviewProgramTest, UnusableInputsEndWithAMessageAndNoHang) {
  ASSERT_EQ(::mkfifo((directory_ / "PIPE.BBS").c_str(), 0600), 0);
  fs::create_directory(directory_ / "BOARD");
  const struct {
    std::string arguments;
    int exit_code;
    std::string errors;
  } cases[] = {
      {"NONE.BBS", 2, "tmview: NONE.BBS: not found, or not an ordinary file\n"},
      {"BOARD", 2, "tmview: BOARD: not found, or not an ordinary file\n"},
      {"PIPE.BBS", 2, "tmview: PIPE.BBS: not found, or not an ordinary file\n"},
      {"/dev/zero", 2, "tmview: /dev/zero: not found, or not an ordinary file\n"},
      {"--html BOARD LIST.BBS", 3, "tmview: open BOARD: Is a directory\n"},
      {"", 1, "tmview: no display file named\n"},
  };
  for (const auto& c : cases) {
    const Result result = Run(c.arguments);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.arguments;
    EXPECT_EQ(result.errors.substr(0, c.errors.size()), c.errors) << c.arguments;
    EXPECT_EQ(result.output, "") << c.arguments;
  }
}

TEST_F(TmviewProgramTest, ClosedStandardOutputIsAWriteError) {
  const Result result = Run("LIST.BBS >&-");
  EXPECT_EQ(result.exit_code, 5);
  EXPECT_NE(result.errors.find("tmview: "), std::string::npos);
}

// A reader that went away (`tmview LIST.BBS | head -1`) is a write error
// with a message, not a silent death by SIGPIPE. The pipe has no reader
// from the start, so the first write fails, and SIGPIPE has its default
// action in the child, so tmview must ignore it itself.
TEST_F(TmviewProgramTest, PipeWithoutAReaderIsAWriteError) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const std::string errors = (directory_ / "errors.txt").string();
  const std::string directory = directory_.string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    const int error = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (error < 0 || ::dup2(ends[1], STDOUT_FILENO) < 0 || ::dup2(error, STDERR_FILENO) < 0 ||
        ::chdir(directory.c_str()) != 0) {
      ::_exit(127);
    }
    ::execl(TMVIEW_PATH, "tmview", "LIST.BBS", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ends[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_EQ(ReadFile("errors.txt"),
            "tmview: write standard output: the pipe was closed by the program reading it\n");
}

TEST_F(TmviewProgramTest, VersionNamesTheProgramAndItsVersion) {
  const Result result = Run("--version");
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output, "tmview " TIDEMARK_VERSION "\n");
}

}  // namespace
