#include "platform/posix/output_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Writes as much of `bytes` as the device takes; `*sent` follows along,
// so that whoever reads it (a signal handler) never sends a byte twice.
// Returns 0, or the errno of the write that failed.
int SendAll(int fd, const char* bytes, std::size_t size, std::atomic<std::size_t>* sent) {
  std::size_t done = sent != nullptr ? sent->load() : 0;
  while (done < size) {
    const ssize_t count = ::write(fd, bytes + done, size - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    if (count == 0) return EIO;
    done += static_cast<std::size_t>(count);
    if (sent != nullptr) sent->store(done);
  }
  return 0;
}

}  // namespace

void DescriptorSink::Write(std::string_view bytes) {
  if (filled_.load() + bytes.size() > kBatchBytes) Flush();
  if (bytes.size() >= kBatchBytes) {
    Send(bytes.data(), bytes.size(), nullptr);
    last_flush_ = std::chrono::steady_clock::now();
    return;
  }
  const std::size_t filled = filled_.load();
  std::memcpy(pending_.data() + filled, bytes.data(), bytes.size());
  filled_.store(filled + bytes.size());  // only now may a handler send them
  if (filled_.load() == kBatchBytes ||
      std::chrono::steady_clock::now() - last_flush_ >= kMaxDelay) {
    Flush();
  }
}

void DescriptorSink::Send(const char* bytes, std::size_t size,
                          std::atomic<std::size_t>* sent) {
  const int error = SendAll(fd_, bytes, size, sent);
  if (first_error_ == 0) first_error_ = error;
}

void DescriptorSink::Flush() {
  Send(pending_.data(), filled_.load(), &sent_);
  // In this order a handler in between finds nothing left to send.
  filled_.store(0);
  sent_.store(0);
  last_flush_ = std::chrono::steady_clock::now();
}

void DescriptorSink::WriteHeldOnInterrupt() noexcept {
  const std::size_t filled = filled_.load();
  const std::size_t sent = sent_.load();
  if (sent < filled) (void)SendAll(fd_, pending_.data() + sent, filled - sent, nullptr);
}

void DescriptorSink::WriteOnInterrupt(std::string_view bytes) noexcept {
  (void)SendAll(fd_, bytes.data(), bytes.size(), nullptr);
}

}  // namespace platform
