// OutputSink: where the terminal console's bytes go.
//
// The console builds bytes and hands them over; the sink decides when
// they reach the device. Tests capture the bytes in a string.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Everything written so far reaches the device.
  virtual void Flush() = 0;
  // The errno of the first write the device refused; 0 while none was.
  virtual int FirstError() const { return 0; }

  // For a signal that ends the process: what Write took and the device has
  // not seen yet goes out, and then `bytes`, at once. Async-signal-safe in
  // the real sink (write(2) of bytes already held, nothing allocated).
  virtual void WriteHeldOnInterrupt() noexcept {}
  virtual void WriteOnInterrupt(std::string_view bytes) noexcept = 0;
};

// A file descriptor, written in batches: a screen update per record would
// otherwise cost a system call per record. A batch goes out when it is
// full, when it has waited long enough for a person to notice, or on
// Flush. A write error does not stop the program: the first one is kept
// for the console to report (FirstError), the bytes are dropped.
//
// The batch is a fixed buffer with an atomic fill mark and an atomic mark
// of what has gone out, so that a signal handler can send the rest of it
// without a lock and without allocating.
class DescriptorSink : public OutputSink {
 public:
  static constexpr std::size_t kBatchBytes = 4096;
  static constexpr std::chrono::milliseconds kMaxDelay{40};

  explicit DescriptorSink(int fd) : fd_(fd) {}
  ~DescriptorSink() override { Flush(); }
  DescriptorSink(const DescriptorSink&) = delete;
  DescriptorSink& operator=(const DescriptorSink&) = delete;

  void Write(std::string_view bytes) override;
  void Flush() override;
  void WriteHeldOnInterrupt() noexcept override;
  void WriteOnInterrupt(std::string_view bytes) noexcept override;
  int FirstError() const override { return first_error_; }

 private:
  void Send(const char* bytes, std::size_t size, std::atomic<std::size_t>* sent);

  static_assert(std::atomic<std::size_t>::is_always_lock_free);

  int fd_;
  std::array<char, kBatchBytes> pending_{};
  std::atomic<std::size_t> filled_{0};  // bytes of pending_ in use
  std::atomic<std::size_t> sent_{0};    // of those, bytes written already
  int first_error_ = 0;
  std::chrono::steady_clock::time_point last_flush_ = std::chrono::steady_clock::now();
};

}  // namespace platform
