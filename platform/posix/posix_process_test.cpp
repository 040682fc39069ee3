#include "platform/posix/posix_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/posix/scratch_directory_test_util.h"

namespace platform {
namespace {

TEST(ChildSearchPathTest, PutsTheProgramDirectoryFirst) {
  struct Case {
    std::optional<std::string_view> current;
    std::string_view program_directory;
    std::string_view expected;
  } const cases[] = {
      {"/usr/bin:/bin", "/opt/board", "/opt/board:/usr/bin:/bin"},
      {std::nullopt, "/opt/board", "/opt/board:/default"},
      {"", "/opt/board", "/opt/board:/default"},
      {"/usr/bin", "", "/usr/bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current.value_or("(unset)"));
    EXPECT_EQ(ChildSearchPath(c.current, c.program_directory, "/default"), c.expected);
  }
}

TEST(PosixProcessRunnerTest, RunsThroughTheShellAndReturnsTheExitCode) {
  PosixProcessRunner runner("");
  int exit_code = -1;
  ASSERT_TRUE(runner.Run("true && exit 3", &exit_code).ok());
  EXPECT_EQ(exit_code, 3);
  ASSERT_TRUE(runner.Run("kill -9 $$", &exit_code).ok());
  EXPECT_EQ(exit_code, kSignalExitBase + 9);
}

TEST(PosixProcessRunnerTest, TellsAChildEndedByASignalFromOneThatExited) {
  PosixProcessRunner runner("");
  struct Case {
    const char* command;
    ProcessResult expected;
  } const cases[] = {
      {"exit 143", {143, 0}},
      {"kill -TERM $$", {kSignalExitBase + SIGTERM, SIGTERM}},
      {"kill -INT $$", {kSignalExitBase + SIGINT, SIGINT}},
  };
  for (const Case& c : cases) {
    ProcessResult result;
    ASSERT_TRUE(runner.Run(c.command, &result).ok()) << c.command;
    EXPECT_EQ(result.exit_code, c.expected.exit_code) << c.command;
    EXPECT_EQ(result.signal, c.expected.signal) << c.command;
  }
}

// Runs in a child process: Ctrl-C sent to this process while its child
// runs must not end it, and afterwards its own handling is back.
void InterruptWhileTheChildRuns() {
  PosixProcessRunner runner("");
  int exit_code = 0;
  if (!runner.Run("kill -INT $PPID; kill -QUIT $PPID; exit 5", &exit_code).ok()) std::_Exit(1);
  if (exit_code != 5) std::_Exit(2);
  struct sigaction now = {};
  ::sigaction(SIGINT, nullptr, &now);
  std::_Exit(now.sa_handler == SIG_DFL ? 0 : 3);
}

TEST(PosixProcessRunnerTest, KeyboardSignalsReachOnlyTheChildWhileItRuns) {
  EXPECT_EXIT(InterruptWhileTheChildRuns(), ::testing::ExitedWithCode(0), "");
}

TEST(PosixProcessRunnerTest, FindsAProgramBesideTheRunningOneWhenItIsNotOnPath) {
  ScratchDirectory beside(false);
  beside.WriteFile("SIBLINGPROG", "#!/bin/sh\nexit 7\n");
  ASSERT_EQ(::chmod((beside.path() + "/SIBLINGPROG").c_str(), 0755), 0);
  int exit_code = -1;

  ASSERT_TRUE(PosixProcessRunner("").Run("SIBLINGPROG", &exit_code).ok());
  EXPECT_EQ(exit_code, 127);  // the shell's "not found"
  ASSERT_TRUE(PosixProcessRunner(beside.path()).Run("SIBLINGPROG", &exit_code).ok());
  EXPECT_EQ(exit_code, 7);
}

TEST(PosixProcessRunnerTest, LocatesTheDirectoryOfTheRunningProgram) {
  const std::string directory = LocateProgramDirectory("");
  ASSERT_FALSE(directory.empty());
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "platform_tests"));
}

}  // namespace
}  // namespace platform
