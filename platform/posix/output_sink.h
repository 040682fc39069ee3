// OutputSink: where the terminal console's bytes go.
//
// The console builds bytes and hands them over; the sink decides when
// they reach the device. Tests capture the bytes in a string.
#pragma once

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
};

// Bytes kept in memory, for tests.
class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Flush() override { ++flushes_; }
  const std::string& bytes() const { return bytes_; }
  int flushes() const { return flushes_; }

 private:
  std::string bytes_;
  int flushes_ = 0;
};

// A file descriptor, written in batches: a screen update per record would
// otherwise cost a system call per record. A batch goes out when it is
// large, when it has waited long enough for a person to notice, or on
// Flush. Write errors are dropped: the console has nobody to tell.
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

 private:
  int fd_;
  std::string pending_;
  std::chrono::steady_clock::time_point last_flush_ = std::chrono::steady_clock::now();
};

}  // namespace platform
