// OpenFileLimit: a FileSystemWrapper that lets only so many files be open
// at once, for tests of running out of file handles.
//
// Only files opened through the wrapper count; a file stays open until it
// is closed or destroyed. An open beyond the limit fails with
// kTooManyOpenFiles and opens nothing.
#pragma once

#include <memory>

#include "platform/file_system_wrapper.h"

namespace platform {

class OpenFileLimit : public FileSystemWrapper {
 public:
  // `target` must outlive the wrapper.
  OpenFileLimit(FileSystem& target, int max_open)
      : FileSystemWrapper(target), max_open_(max_open), open_files_(std::make_shared<int>(0)) {}

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;

  // Files opened through the wrapper and not yet closed.
  int open_files() const { return *open_files_; }

 protected:
  std::unique_ptr<ByteFile> WrapFile(std::string_view name, std::unique_ptr<ByteFile> file) override;

 private:
  Status CheckLimit(std::string_view name) const;

  int max_open_;
  // Shared with the open files, which may outlive the wrapper.
  std::shared_ptr<int> open_files_;
};

}  // namespace platform
