#include "platform/posix/output_sink.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

void DescriptorSink::Write(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kBatchBytes ||
      std::chrono::steady_clock::now() - last_flush_ >= kMaxDelay) {
    Flush();
  }
}

void DescriptorSink::Flush() {
  std::size_t written = 0;
  while (written < pending_.size()) {
    const ssize_t count = ::write(fd_, pending_.data() + written, pending_.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  pending_.clear();
  last_flush_ = std::chrono::steady_clock::now();
}

}  // namespace platform
