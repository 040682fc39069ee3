#include "platform/posix/posix_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/posix/posix_interrupts.h"
#include "platform/scratch_directory_test_util.h"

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

TEST(PosixProcessRunnerTest, CapturedOutputComesBackAndIsBounded) {
  PosixProcessRunner runner("");
  ProcessResult result;
  ASSERT_TRUE(runner.Run("echo out; echo err >&2; exit 3", ChildOutput::kCaptured, &result).ok());
  EXPECT_EQ(result.exit_code, 3);
  EXPECT_EQ(result.output, "out\nerr\n");
  // Far more than is kept: the child is never stuck on a full pipe.
  ASSERT_TRUE(runner.Run("head -c 1000000 /dev/zero", ChildOutput::kCaptured, &result).ok());
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.output.size(), kMaxCapturedOutput);
  ASSERT_TRUE(runner.Run("echo shared >/dev/null", ChildOutput::kShared, &result).ok());
  EXPECT_EQ(result.output, "");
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

// Runs in a child process: Ctrl-C sent to this process alone while its
// child runs is handed on to the child (and what it started) and does not
// end this process; afterwards its own handling is back.
void InterruptWhileTheChildRuns() {
  PosixProcessRunner runner("");
  ProcessResult result;
  // Without the hand-on the sleep runs out and the shell exits with 5.
  if (!runner.Run("kill -INT $PPID; sleep 10; exit 5", &result).ok()) std::_Exit(1);
  if (result.signal != SIGINT || result.exit_code != kSignalExitBase + SIGINT) std::_Exit(2);
  struct sigaction now = {};
  ::sigaction(SIGINT, nullptr, &now);
  std::_Exit(now.sa_handler == SIG_DFL ? 0 : 3);
}

TEST(PosixProcessRunnerTest, CtrlCSentToThisProcessReachesTheChildAndNotThisProcess) {
  EXPECT_EXIT(InterruptWhileTheChildRuns(), ::testing::ExitedWithCode(0), "");
}

// Whether `pid` is a process that still runs (a zombie has ended).
bool StillRuns(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const std::size_t name_end = text.rfind(')');
  if (name_end == std::string::npos || name_end + 2 >= text.size()) return false;
  return text[name_end + 2] != 'Z';
}

// Waits up to `limit` for `ready` to hold; true when it did.
template <typename Ready>
bool AwaitWithin(std::chrono::milliseconds limit, Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// An ending signal sent to the waiting process alone reaches the shell and
// the grandchild it started, and ends the waiting process only after the
// child: with the clean-up handlers installed it removes its work file and
// exits with 128 plus the signal, without them it dies of the signal.
TEST(PosixProcessRunnerTest, AnEndingSignalEndsTheChildAndItsChildrenFirst) {
  struct Case {
    int signal_number;
    bool clean_up_installed;
  } const cases[] = {{SIGTERM, true}, {SIGHUP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal_number);
    ScratchDirectory scratch;
    scratch.WriteFile("work.tmp", "mine");
    const pid_t runner_process = ::fork();
    ASSERT_GE(runner_process, 0);
    if (runner_process == 0) {
      std::optional<PosixInterrupts> interrupts;
      if (c.clean_up_installed) {
        interrupts.emplace();
        interrupts->RemoveFileOnInterrupt("work.tmp");
      }
      // The grandchild, a second shell, records its number, then writes
      // the marker if it outlives the signal.
      ProcessResult result;
      const Status status = PosixProcessRunner("").Run(
          "sh -c 'echo $$ > grandchild.tmp; mv grandchild.tmp grandchild; sleep 5; touch marker'; "
          "touch marker",
          &result);
      std::_Exit(status.ok() ? 0 : 1);
    }
    const bool started = AwaitWithin(std::chrono::seconds(5), [&] { return scratch.Has("grandchild"); });
    ASSERT_EQ(::kill(runner_process, c.signal_number), 0);
    int wait_status = 0;
    ASSERT_EQ(::waitpid(runner_process, &wait_status, 0), runner_process);
    ASSERT_TRUE(started);
    const pid_t grandchild = std::stoi(scratch.ReadFile("grandchild"));

    if (c.clean_up_installed) {
      ASSERT_TRUE(WIFEXITED(wait_status));
      EXPECT_EQ(WEXITSTATUS(wait_status), kSignalExitBase + c.signal_number);
      EXPECT_FALSE(scratch.Has("work.tmp"));
    } else {
      ASSERT_TRUE(WIFSIGNALED(wait_status));
      EXPECT_EQ(WTERMSIG(wait_status), c.signal_number);
    }
    // The grandchild got the signal before the runner waited for the
    // shell; it may take a moment to be gone.
    EXPECT_TRUE(AwaitWithin(std::chrono::seconds(2), [&] { return !StillRuns(grandchild); }));
    EXPECT_FALSE(scratch.Has("marker"));
  }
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
