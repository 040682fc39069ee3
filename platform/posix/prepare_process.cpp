#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"
#include "platform/posix/name_resolver.h"
#include "platform/posix/posix_error.h"

namespace platform {

namespace {
constexpr int kStandardDescriptors[] = {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
}  // namespace

Status PrepareProcess() {
  for (int fd : kStandardDescriptors) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int flags = fd == STDIN_FILENO ? O_RDONLY : O_WRONLY;
    // The lowest free number is taken, and every lower one is open already.
    const int opened = ::open(std::string(kNullDevicePath).c_str(), flags);
    if (opened < 0) return PathError("open the null device", kNullDevicePath, errno);
    if (opened != fd) {
      const int moved = ::dup2(opened, fd);
      const int error = errno;
      ::close(opened);
      if (moved < 0) return HandleError("open the null device", error);
    }
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGPIPE, &ignore, nullptr) != 0) return HandleError("ignore SIGPIPE", errno);
  // Past the file size limit a write then fails with EFBIG, a full disk to
  // the programs, instead of the signal ending them with their work files.
  if (::sigaction(SIGXFSZ, &ignore, nullptr) != 0) return HandleError("ignore SIGXFSZ", errno);
  return Status::Ok();
}

}  // namespace platform
