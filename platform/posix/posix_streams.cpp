/*
 * Wraps descriptors 0, 1 and 2 in PosixByteFiles that stay open when the wrapper goes; Get and
 * IsCharacterDevice both reach the three through File.
 */
#include "platform/posix/posix_streams.h"

#include <unistd.h>

namespace platform {

PosixStreams::PosixStreams()
    : input_(STDIN_FILENO, "standard input", PosixByteFile::Ownership::kStaysOpen),
      output_(STDOUT_FILENO, "standard output", PosixByteFile::Ownership::kStaysOpen),
      error_(STDERR_FILENO, "standard error", PosixByteFile::Ownership::kStaysOpen) {}

PosixByteFile& PosixStreams::File(StreamId id) {
  switch (id) {
    case StreamId::kInput: return input_;
    case StreamId::kOutput: return output_;
    case StreamId::kError: return error_;
  }
  // Reached only by a StreamId outside the three enumerators, which falls back to standard error.
  return error_;
}

ByteFile& PosixStreams::Get(StreamId id) { return File(id); }

bool PosixStreams::IsCharacterDevice(StreamId id) {
  const int fd = File(id).fd();
  // A negative descriptor counts as no terminal without asking isatty.
  return fd >= 0 && ::isatty(fd) == 1;
}

}  // namespace platform
