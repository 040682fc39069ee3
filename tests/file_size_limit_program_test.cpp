// Both programs under a file size limit (`ulimit -f`) smaller than what
// they write: the write that passes the limit fails like a full disk, the
// program ends with its write-error code and message, and the files it
// was to replace stay as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using program_test::Launch;
using program_test::ProgramRun;
using program_test::read_file;
using program_test::write_file;

// The limit, in 512-byte blocks: 51,200 bytes.
constexpr int kLimitBlocks = 100;
// Conferences in the generated board: their work file alone passes the
// limit many times.
constexpr int kConferences = 3000;
// Lines of a conference definition, the name first.
constexpr int kLinesPerConference = 33;

// Runs `argv` under the file size limit.
Launch limited(std::vector<std::string> argv) {
  Launch launch;
  launch.argv = {"/bin/sh", "-c",
                 "ulimit -f " + std::to_string(kLimitBlocks) + " && exec \"$0\" \"$@\""};
  launch.argv.insert(launch.argv.end(), argv.begin(), argv.end());
  return launch;
}

std::set<std::string> entries(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    names.insert(fs::relative(entry.path(), directory).string());
  }
  return names;
}

class FileSizeLimitProgramTest : public testing::Test {
 protected:
  FileSizeLimitProgramTest() {
    fs::create_directory(work());
    fs::create_directory(tmp());
  }
  fs::path work() const { return root_ / "work"; }
  fs::path tmp() const { return root_ / "tmp"; }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

TEST_F(FileSizeLimitProgramTest, TheSortEndsWithItsWriteErrorAndKeepsItsFiles) {
  std::string input;
  for (int i = 0; input.size() < 20 * kLimitBlocks * 512; ++i) {
    input += std::to_string(i * 7919 % 100'003) + " a line of the input\r\n";
  }
  const struct {
    const char* label;
    std::vector<std::string> arguments;
  } cases[] = {
      {"into an existing output", {"in.txt", "out.txt"}},
      {"in place", {"in.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    write_file(work() / "in.txt", input);
    write_file(work() / "out.txt", "precious\n");
    std::vector<std::string> argv{TMARKSRT_PATH};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    Launch launch = limited(argv);
    launch.directory = work();
    launch.output = root_ / "stdout.bin";
    launch.error = root_ / "stderr.bin";
    launch.temporary = tmp();
    const ProgramRun run = program_test::Run(launch);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 5);
    EXPECT_EQ(run.error, "ABORT - Error writing to merge or output file\n");
    EXPECT_EQ(read_file(work() / "in.txt"), input);
    EXPECT_EQ(read_file(work() / "out.txt"), "precious\n");
    EXPECT_EQ(entries(work()), (std::set<std::string>{"in.txt", "out.txt"}));
    EXPECT_TRUE(entries(tmp()).empty());
  }
}

TEST_F(FileSizeLimitProgramTest, TheGeneratorEndsWithItsWriteErrorAndLeavesNoWorkFile) {
  std::string definitions;
  for (int number = 0; number < kConferences; ++number) {
    definitions += "Conference " + std::to_string(number) + "\r\n";
    for (int line = 1; line < kLinesPerConference; ++line) definitions += "x\r\n";
  }
  write_file(work() / "CONFS.DAT", definitions);
  const std::string config =
      "Limit BBS\r\nreserved\r\nreserved\r\nSORT=A\r\nNUMCOL=LEFT\r\nINPUT=CONFS.DAT\r\n"
      "OUTPUT=LIST.BBS\r\nNDESC=TPN:TIDE POOL NET\r\nNETCONF=TPN:0:99999:P\r\n";
  write_file(work() / "TMARK.CFG", config);
  write_file(work() / "LIST.BBS", "the previous listing\r\n");
  Launch launch = limited({TIDEMARK_PATH});
  launch.directory = work();
  launch.output = root_ / "transcript.txt";
  launch.temporary = tmp();
  const ProgramRun run = program_test::Run(launch);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 3) << run.output;
  EXPECT_NE(run.output.find("Disk full"), std::string::npos) << run.output;
  EXPECT_EQ(read_file(work() / "LIST.BBS"), "the previous listing\r\n");
  EXPECT_EQ(read_file(work() / "CONFS.DAT"), definitions);
  // Every end of a run removes its work files; only the board's lock file
  // stays, empty, as after any run.
  EXPECT_EQ(entries(work()),
            (std::set<std::string>{"CONFS.DAT", "LIST.BBS", "TMARK.CFG", "TMARK.LCK"}));
  EXPECT_TRUE(entries(tmp()).empty());

  Launch unlimited = launch;
  unlimited.argv = {TIDEMARK_PATH};
  const ProgramRun next = program_test::Run(unlimited);
  EXPECT_EQ(next.exit_code, 0) << next.output;
  EXPECT_EQ(entries(work()),
            (std::set<std::string>{"CONFS.DAT", "LIST.BBS", "TMARK.CFG", "TMARK.LCK"}));
  EXPECT_NE(read_file(work() / "LIST.BBS"), "the previous listing\r\n");
}

}  // namespace
