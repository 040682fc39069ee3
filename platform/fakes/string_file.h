// StringFile: a ByteFile over a string, for tests. Reads start at the
// beginning; a write past the end fills the gap with NULs, as a real file
// does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_system.h"

namespace platform {

class StringFile : public ByteFile {
 public:
  explicit StringFile(std::string contents = "") : data_(std::move(contents)) {}
  Status Read(char* buffer, std::size_t n, std::size_t* got) override;
  Status Write(const char* data, std::size_t n) override;
  Status Seek(std::uint64_t offset) override;
  Status Size(std::uint64_t* size) override;
  Status Close() override { return Status::Ok(); }
  const std::string& contents() const { return data_; }
  void set_contents(std::string contents) { data_ = std::move(contents); position_ = 0; }

 private:
  std::string data_;
  std::size_t position_ = 0;
};

}  // namespace platform
