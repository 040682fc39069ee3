// PosixFileSystem: FileSystem on the files of this system, every name going
// through the DOS-style name resolver (name_resolver.h) under the rules
// given at construction.
#pragma once

#include <dirent.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "platform/posix/name_resolver.h"

namespace platform {

class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(NameRules rules = NameRules::kDos) : rules_(rules) {}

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
  Status FollowLinks(std::string_view name, std::string* target) override;
  Status CountLinks(std::string_view name, std::uint64_t* links) override;
  Status CopyInto(std::string_view from, std::string_view to) override;
  // Sorted by byte order, as List is.
  Status ListDirs(std::string_view dir, std::string_view pattern,
                  std::vector<std::string>* names) override;
  Status DeleteEverySpelling(std::string_view name, int* removed) override;
  Status TryLock(std::string_view name, LockTarget target,
                 std::unique_ptr<FileLock>* lock) override;

 private:
  // The names in `dir` that match `pattern` and that `listed` takes, in
  // byte order.
  using EntryFilter = bool (*)(const std::string& directory, const dirent& entry);
  Status ListWhere(std::string_view dir, std::string_view pattern, EntryFilter listed,
                   std::vector<std::string>* names);
  Status Resolve(std::string_view name, ResolvedName* resolved,
                 DeviceNames devices = DeviceNames::kAsFiles) const {
    return ResolveName(name, resolved, devices, rules_);
  }

  NameRules rules_;
};

}  // namespace platform
