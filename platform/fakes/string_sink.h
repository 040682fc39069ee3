// StringSink: an OutputSink that keeps the bytes in memory and counts the
// flushes, for tests of what reaches the terminal.
#pragma once

#include <string>
#include <string_view>

#include "platform/posix/output_sink.h"

namespace platform {

class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override { bytes_ += bytes; }
  void Flush() override { ++flushes_; }
  void WriteOnInterrupt(std::string_view bytes) noexcept override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }
  int flushes() const { return flushes_; }

 private:
  std::string bytes_;
  int flushes_ = 0;
};

}  // namespace platform
