// DiskSpaceLimit: a FileSystemWrapper with a fixed amount of free space,
// for tests of a full disk.
//
// Writes through the wrapper may add at most the given number of bytes to
// their files in all. A write never takes more than the space left: what
// fits is written, and the write fails with kDiskFull, as a real one does.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/file_system_wrapper.h"

namespace platform {

class DiskSpaceLimit : public FileSystemWrapper {
 public:
  // `target` must outlive the wrapper.
  DiskSpaceLimit(FileSystem& target, std::size_t bytes)
      : FileSystemWrapper(target), space_left_(std::make_shared<std::size_t>(bytes)) {}

 protected:
  std::unique_ptr<ByteFile> WrapFile(std::string_view name, std::unique_ptr<ByteFile> file) override;

 private:
  // Shared with the open files, which may outlive the wrapper.
  std::shared_ptr<std::size_t> space_left_;
};

}  // namespace platform
