#include "platform/posix/posix_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {
namespace {

// In a child process: standard error on a terminal, standard input on a
// pipe, standard output on /dev/null; exits 0 when only the terminal counts
// as the console and the streams stay open after the wrapper is gone.
void CheckStreamsOnDevices() {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) std::_Exit(10);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  int pipe_fds[2];
  const int null_device = ::open("/dev/null", O_WRONLY);
  if (terminal < 0 || ::pipe(pipe_fds) != 0 || null_device < 0) std::_Exit(11);
  ::dup2(terminal, STDERR_FILENO);
  ::dup2(pipe_fds[0], STDIN_FILENO);
  ::dup2(null_device, STDOUT_FILENO);
  (void)!::write(pipe_fds[1], "in", 2);
  {
    PosixStreams streams;
    if (!streams.IsCharacterDevice(StreamId::kError)) std::_Exit(1);
    if (streams.IsCharacterDevice(StreamId::kInput)) std::_Exit(2);
    if (streams.IsCharacterDevice(StreamId::kOutput)) std::_Exit(3);
    char buffer[2];
    std::size_t got = 0;
    ::close(pipe_fds[1]);
    if (!streams.Get(StreamId::kInput).Read(buffer, 2, &got).ok() || got != 2) std::_Exit(4);
  }
  std::_Exit(::fcntl(STDIN_FILENO, F_GETFD) == -1 ? 5 : 0);
}

TEST(PosixStreamsTest, OnlyATerminalIsAConsoleAndTheStreamsOutliveTheWrapper) {
  EXPECT_EXIT(CheckStreamsOnDevices(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
