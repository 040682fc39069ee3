// The real platform as a program gets it, ended by a signal mid-run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

// Runs in a child process with its screen going to SCREEN.LOG: a line
// settled, a line in progress, a work file and a work directory made and
// registered, then `signal_number`.
void SignalMidRun(int signal_number) {
  const int log = ::open("SCREEN.LOG", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (log < 0 || ::dup2(log, STDOUT_FILENO) < 0) std::_Exit(1);
  if (!PrepareProcess().ok()) std::_Exit(2);
  Platform& platform = DefaultPlatform("");
  platform.console.PrintLine("Reading TMARK.CFG");
  platform.console.Print("Extracting : 1234");
  if (!platform.files.CreateDir("SRT1").ok()) std::_Exit(3);
  platform.interrupts.RemoveDirOnInterrupt("SRT1");
  std::unique_ptr<ByteFile> file;
  if (!platform.files.Open("SRT1\\1.SRT", OpenMode::kCreateNew, &file).ok()) std::_Exit(4);
  platform.interrupts.RemoveFileOnInterrupt("SRT1\\1.SRT");
  ::raise(signal_number);
  std::_Exit(5);
}

TEST(DefaultPlatformTest, ASignalKeepsTheTranscriptAndRemovesTheWorkFiles) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ScratchDirectory scratch;
    EXPECT_EXIT(SignalMidRun(signal_number), ::testing::ExitedWithCode(128 + signal_number), "");
    EXPECT_EQ(scratch.ReadFile("SCREEN.LOG"), "Reading TMARK.CFG\nExtracting : 1234\n");
    EXPECT_FALSE(scratch.Has("SRT1"));
  }
}

}  // namespace
}  // namespace platform
