/*
 * Wraps an open descriptor as a ByteFile. Close records itself by setting the descriptor to
 * kNoDescriptor, and every operation checks for that first. Operations then call the system,
 * retrying after signals, and turn errno into a Status through HandleError. Read and Write loop
 * until the whole count is transferred, and the destructor closes only when the file owns its
 * descriptor.
 */
#include "platform/posix/posix_byte_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/posix/posix_error.h"

namespace platform {

namespace {
constexpr int kNoDescriptor = -1;

// On a descriptor that is open, EBADF means it was not opened for this.
Status TransferError(std::string_view context, int error_number) {
  // For example, writing to a descriptor opened read-only gives EBADF, reported as kAccessDenied
  // rather than a generic failure.
  if (error_number == EBADF) return ErrnoStatus(StatusCode::kAccessDenied, context, error_number);
  return HandleError(context, error_number);
}
}  // namespace

PosixByteFile::PosixByteFile(int fd, std::string name, Ownership ownership)
    : fd_(fd), name_(std::move(name)), ownership_(ownership) {}

PosixByteFile::~PosixByteFile() {
  if (ownership_ == Ownership::kClosesOnDestruction) (void)Close();
}

Status PosixByteFile::Closed(std::string_view operation) const {
  // EBADF has no case of its own in StatusCodeForErrno, so an operation on a closed file yields
  // kOther.
  return HandleError(std::string(operation) + " " + name_, EBADF);
}

Status PosixByteFile::Read(char* buffer, std::size_t n, std::size_t* got) {
  *got = 0;
  if (fd_ == kNoDescriptor) return Closed("read");
  while (*got < n) {
    const ssize_t count = ::read(fd_, buffer + *got, n - *got);
    if (count < 0) {
      if (errno == EINTR) continue;
      return TransferError("read " + name_, errno);
    }
    // A count of 0 is the end of the data: a pipe delivering 3 and then 5 bytes into a 10-byte
    // request, with its writer then gone, takes three reads and ends with *got at 8.
    if (count == 0) break;
    *got += static_cast<std::size_t>(count);
  }
  return Status::Ok();
}

Status PosixByteFile::Write(const char* data, std::size_t n) {
  if (fd_ == kNoDescriptor) return Closed("write");
  std::size_t written = 0;
  while (written < n) {
    const ssize_t count = ::write(fd_, data + written, n - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      return TransferError("write " + name_, errno);
    }
    // A write that places nothing is a full device by another name.
    if (count == 0) return HandleError("write " + name_, ENOSPC);
    written += static_cast<std::size_t>(count);
  }
  return Status::Ok();
}

Status PosixByteFile::Seek(std::uint64_t offset) {
  if (fd_ == kNoDescriptor) return Closed("seek");
  // Offsets past the largest off_t would turn negative when cast, so they fail as EOVERFLOW, which
  // becomes kOther.
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
    return HandleError("seek " + name_, EOVERFLOW);
  }
  // An EINVAL from lseek becomes kOther through HandleError, not kBadFileName.
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    return HandleError("seek " + name_, errno);
  }
  return Status::Ok();
}

Status PosixByteFile::Size(std::uint64_t* size) {
  if (fd_ == kNoDescriptor) return Closed("size of");
  struct stat info;
  if (::fstat(fd_, &info) != 0) return HandleError("size of " + name_, errno);
  *size = static_cast<std::uint64_t>(info.st_size);
  return Status::Ok();
}

FileKind PosixByteFile::Kind() {
  struct stat info;
  if (fd_ == kNoDescriptor || ::fstat(fd_, &info) != 0) return FileKind::kOther;
  if (S_ISREG(info.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(info.st_mode)) return FileKind::kDirectory;
  return FileKind::kOther;
}

FileIdentity PosixByteFile::Identity() {
  struct stat info;
  if (fd_ == kNoDescriptor || ::fstat(fd_, &info) != 0) return {};
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

Status PosixByteFile::Close() {
  if (fd_ == kNoDescriptor) return Status::Ok();
  const int fd = fd_;
  // fd_ is cleared before close, so a second Close, or the destructor after an explicit Close,
  // returns Ok without touching a descriptor number that may by then belong to another file.
  fd_ = kNoDescriptor;
  // The descriptor is released even when close reports an error, so it is
  // never retried (Linux frees it in every case).
  if (::close(fd) != 0 && errno != EINTR) return HandleError("close " + name_, errno);
  return Status::Ok();
}

}  // namespace platform
