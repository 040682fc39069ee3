#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/posix/posix_byte_file.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_process.h"
#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

bool IsNullDevice(int fd) {
  struct stat opened, null_device;
  return ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &null_device) == 0 &&
         S_ISCHR(opened.st_mode) && opened.st_rdev == null_device.st_rdev;
}

// Runs in a child process: exits 0 when each closed standard descriptor
// went to the null device and a file opened afterwards got a number of
// its own; another code names the check that failed.
void CloseThenPrepare(std::initializer_list<int> closed) {
  for (int fd : closed) ::close(fd);
  if (!PrepareProcess().ok()) std::_Exit(1);
  for (int fd : closed) {
    if (!IsNullDevice(fd)) std::_Exit(2);
  }
  PosixFileSystem files;
  std::unique_ptr<ByteFile> file;
  if (!files.Open("TEMPHOLD", OpenMode::kCreate, &file).ok()) std::_Exit(3);
  if (static_cast<PosixByteFile&>(*file).fd() <= STDERR_FILENO) std::_Exit(4);
  std::_Exit(0);
}

TEST(PrepareProcessTest, ClosedStandardDescriptorsGoToTheNullDevice) {
  ScratchDirectory scratch;
  const std::initializer_list<int> cases[] = {{STDOUT_FILENO}, {STDIN_FILENO, STDERR_FILENO},
                                              {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}};
  for (const auto& closed : cases) {
    EXPECT_EXIT(CloseThenPrepare(closed), ::testing::ExitedWithCode(0), "");
  }
}

// Runs in a child process: a write to a pipe nobody reads fails as a
// status; the process goes on and exits 0.
void WriteToAClosedPipe() {
  if (!PrepareProcess().ok()) std::_Exit(1);
  int ends[2];
  if (::pipe(ends) != 0) std::_Exit(2);
  ::close(ends[0]);
  PosixByteFile output(ends[1], "standard output");
  const Status status = output.Write("lost");
  if (status.code() != StatusCode::kIoError) std::_Exit(3);
  if (status.message().find("pipe was closed") == std::string::npos) std::_Exit(4);
  std::_Exit(0);
}

TEST(PrepareProcessTest, AWriteToAClosedPipeIsAnErrorNotTheEnd) {
  EXPECT_EXIT(WriteToAClosedPipe(), ::testing::ExitedWithCode(0), "");
}

// Runs in a child process: a write past the file size limit fails as a
// full disk; the process goes on and exits 0.
void WritePastTheFileSizeLimit() {
  if (!PrepareProcess().ok()) std::_Exit(1);
  constexpr rlim_t kLimit = 1024;
  const rlimit limit{kLimit, kLimit};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
  PosixFileSystem files;
  std::unique_ptr<ByteFile> file;
  if (!files.Open("BIG", OpenMode::kCreate, &file).ok()) std::_Exit(3);
  const std::string data(2 * kLimit, 'x');
  if (file->Write(data).code() != StatusCode::kDiskFull) std::_Exit(4);
  std::_Exit(0);
}

TEST(PrepareProcessTest, AWritePastTheFileSizeLimitIsADiskFullNotTheEnd) {
  ScratchDirectory scratch;
  EXPECT_EXIT(WritePastTheFileSizeLimit(), ::testing::ExitedWithCode(0), "");
}

// Runs in a child process, which ignores SIGPIPE and SIGXFSZ: the
// grandchild gets both back at their default action and dies of each.
void ChildGetsIgnoredSignalsBack() {
  if (!PrepareProcess().ok()) std::_Exit(1);
  for (const int signal : {SIGPIPE, SIGXFSZ}) {
    ProcessResult result;
    const std::string command = "kill -" + std::to_string(signal) + " $$; exit 0";
    if (!PosixProcessRunner("").Run(command, &result).ok()) std::_Exit(2);
    if (result.signal != signal) std::_Exit(3);
  }
  std::_Exit(0);
}

TEST(PrepareProcessTest, TheChildProcessGetsTheIgnoredSignalsAtTheirDefault) {
  EXPECT_EXIT(ChildGetsIgnoredSignalsBack(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
