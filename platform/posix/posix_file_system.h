// PosixFileSystem: FileSystem on the files of this system, every name going
// through the DOS-style name resolver (name_resolver.h).
#pragma once

#include "platform/file_system.h"

namespace platform {

class PosixFileSystem : public FileSystem {
 public:
  Status Open(std::string_view name, OpenMode mode,
              std::unique_ptr<ByteFile>* file) override;
  bool Exists(std::string_view name) override;
  Status Delete(std::string_view name) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status CreateDir(std::string_view name) override;
  Status RemoveDir(std::string_view name) override;
  // Sorted by byte order, so that every run sees the same order.
  Status List(std::string_view dir, std::string_view pattern,
              std::vector<std::string>* names) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;
  Status Identify(std::string_view name, FileIdentity* identity) override;
  Status Replace(std::string_view from, std::string_view to) override;
  Status DeleteEverySpelling(std::string_view name, int* removed) override;
  Status TryLock(std::string_view name, LockTarget target,
                 std::unique_ptr<FileLock>* lock) override;
};

}  // namespace platform
