#include "platform/posix/posix_interrupts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

class MarkerOutput : public InterruptOutput {
 public:
  explicit MarkerOutput(int fd) : fd_(fd) {}
  void WriteOnInterrupt() noexcept override { (void)::write(fd_, "flushed", 7); }

 private:
  int fd_;
};

// Names are resolved when registered, so a signal removes the right files
// after the program changed its directory; a name forgotten before its file
// existed is matched by its path and stays.
TEST(PosixInterruptsTest, RegistrationsResolveToAbsolutePaths) {
  ScratchDirectory scratch;
  scratch.WriteFile("work.tmp", "");
  ASSERT_EQ(::mkdir("elsewhere", 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PosixInterrupts interrupts;
    interrupts.RemoveFileOnInterrupt("WORK.TMP");
    interrupts.RemoveDirOnInterrupt("SRT1");
    interrupts.RemoveFileOnInterrupt("SRT1\\1.SRT");
    interrupts.Forget("srt1/1.srt");  // not yet there: matched by its path
    if (::mkdir("SRT1", 0777) != 0) ::_exit(1);
    scratch.WriteFile("SRT1/1.SRT", "merge");
    if (::chdir("elsewhere") != 0) ::_exit(2);
    interrupts.EndOnSignal(SIGTERM);
  }
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 128 + SIGTERM);
  EXPECT_FALSE(scratch.Has("work.tmp"));
  EXPECT_TRUE(scratch.Has("SRT1/1.SRT"));  // forgotten, so its directory stays too
}

TEST(PosixInterruptsTest, ASignalRemovesWhatIsRegisteredAndExitsWithItsNumber) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ScratchDirectory scratch;
    ASSERT_EQ(::mkdir("work", 0777), 0);
    scratch.WriteFile("work/1.SRT", "merge");
    scratch.WriteFile("work/2.SRT", "merge");
    scratch.WriteFile("kept", "mine");
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_ends[0]);
      PosixInterrupts interrupts;
      MarkerOutput output(pipe_ends[1]);
      interrupts.SetOutput(&output);
      interrupts.RemoveDirOnInterrupt("WORK");
      interrupts.RemoveFileOnInterrupt("WORK\\1.SRT");
      interrupts.RemoveFileOnInterrupt("WORK\\2.SRT");
      interrupts.RemoveFileOnInterrupt("KEPT");
      interrupts.Forget("kept");
      ::raise(signal_number);
      ::_exit(0);  // not reached when the signal ends the process
    }
    ::close(pipe_ends[1]);
    char marker[16] = {};
    const ssize_t got = ::read(pipe_ends[0], marker, sizeof marker);
    ::close(pipe_ends[0]);
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    EXPECT_EQ(WEXITSTATUS(wait_status), 128 + signal_number);
    EXPECT_EQ(std::string(marker, got > 0 ? static_cast<std::size_t>(got) : 0), "flushed");
    EXPECT_FALSE(scratch.Has("work"));
    EXPECT_TRUE(scratch.Has("kept"));
  }
}

// A signal that comes while the ending signals are held waits until the
// steps in between are done, then ends the process as usual.
TEST(PosixInterruptsTest, AHeldSignalTakesEffectOnceReleased) {
  ScratchDirectory scratch;
  scratch.WriteFile("work.tmp", "");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PosixInterrupts interrupts;
    interrupts.RemoveFileOnInterrupt("WORK.TMP");
    {
      EndingSignalsHeld held(interrupts);
      ::raise(SIGTERM);
      // Still running: the step inside the hold is completed.
      if (::rename("work.tmp", "done.tmp") != 0) ::_exit(1);
      interrupts.Forget("WORK.TMP");
      interrupts.RemoveFileOnInterrupt("DONE.TMP");
    }
    ::_exit(0);  // not reached: the release lets the signal in
  }
  int wait_status = 0;
  ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 128 + SIGTERM);
  EXPECT_FALSE(scratch.Has("work.tmp"));
  EXPECT_FALSE(scratch.Has("done.tmp"));  // removed by the handler, after the rename
}

}  // namespace
}  // namespace platform
