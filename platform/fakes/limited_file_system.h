// LimitedFileSystem: a FileSystemWrapper whose resources run out where a
// test says: a most number of open files, a disk that fills up, and files
// whose reads fail after a number of bytes.
//
// Names are matched as the in-memory file system matches them: either
// separator, "." components dropped, letters in either case.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system_wrapper.h"

namespace platform {

class LimitedFileSystem : public FileSystemWrapper {
 public:
  explicit LimitedFileSystem(FileSystem& target);

  // Opens while `max_open` files opened here are open fail with
  // kTooManyOpenFiles; -1 for no limit.
  void SetOpenLimit(int max_open);
  // Writes through files opened here may add at most `bytes` more bytes in
  // all; a write that does not fit places what fits and fails with
  // kDiskFull.
  void SetDiskSpace(std::size_t bytes);
  // Reads of `name` opened from now on fail with kIoError once
  // `after_bytes` bytes were read through that handle.
  void FailReadsOf(std::string_view name, std::size_t after_bytes);

  int open_files() const;

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;

  struct State;  // shared with the open handles

 protected:
  std::unique_ptr<ByteFile> WrapFile(std::string_view name,
                                     std::unique_ptr<ByteFile> file) override;

 private:
  Status CheckOpenLimit(std::string_view name) const;

  std::shared_ptr<State> state_;
};

// `name` as the in-memory file system keys it.
std::string FakeNameKey(std::string_view name);

}  // namespace platform
