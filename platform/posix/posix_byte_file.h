// PosixByteFile: a ByteFile over a file descriptor.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace platform {

class PosixByteFile : public ByteFile {
 public:
  // Whether destruction closes the descriptor: the standard streams stay
  // open for the rest of the process unless Close is called.
  enum class Ownership { kClosesOnDestruction, kStaysOpen };

  // `name` appears in failure messages.
  PosixByteFile(int fd, std::string name,
                Ownership ownership = Ownership::kClosesOnDestruction);
  ~PosixByteFile() override;
  PosixByteFile(const PosixByteFile&) = delete;
  PosixByteFile& operator=(const PosixByteFile&) = delete;

  // Fills the buffer as far as the data goes: a short count means the end
  // was reached, also on pipes, which deliver data in pieces.
  Status Read(char* buffer, std::size_t n, std::size_t* got) override;
  Status Write(const char* data, std::size_t n) override;
  using ByteFile::Write;
  Status Seek(std::uint64_t offset) override;
  Status Size(std::uint64_t* size) override;
  Status Close() override;
  // kOther, and an identity of zeros, once closed or when fstat fails.
  FileKind Kind() override;
  FileIdentity Identity() override;

  int fd() const { return fd_; }

 private:
  Status Closed(std::string_view operation) const;

  int fd_;
  std::string name_;
  Ownership ownership_;
};

}  // namespace platform
