// MemFileSystem: an in-memory FileSystem, for tests.
//
// Names follow the same rules as the real resolver: "\" and "/" both
// separate components and names match without regard to case; creating a
// file whose name matches an existing one reuses it. The root directory
// ("" or ".") always exists; other directories exist once added or created,
// and a file in a missing directory gives kPathNotFound. Symbolic links
// (to files only) and special files (a FIFO or device: FileKind::kOther,
// read as empty) can be added for tests of hostile input. Faults are
// injected by the wrappers beside it (DiskSpaceLimit, OpenFileLimit,
// NamedFileFaults, FaultyFileSystem).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

class MemFileSystem : public FileSystem {
 public:
  MemFileSystem();
  ~MemFileSystem() override;

  Status Open(std::string_view name, OpenMode mode,
              std::unique_ptr<ByteFile>* file) override;
  bool Exists(std::string_view name) override;
  Status Delete(std::string_view name) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status CreateDir(std::string_view name) override;
  Status RemoveDir(std::string_view name) override;
  // Sorted by byte order of the names as stored, as the real one is.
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

  // Test set-up and inspection.
  void SetFile(std::string_view name, std::string contents);
  // A FIFO, device or socket under `name`.
  void AddSpecialFile(std::string_view name);
  // A symbolic link `name` to `target` (a file name, which need not exist).
  void AddLink(std::string_view name, std::string_view target);
  bool LinkExists(std::string_view name) const;
  std::optional<std::string> FileContents(std::string_view name) const;
  void AddDir(std::string_view name);
  bool DirExists(std::string_view name) const;
  // Every file and directory, as stored ("DIR/NAME"), sorted.
  std::vector<std::string> FileNames() const;
  std::vector<std::string> DirNames() const;

  int open_files() const;  // currently open handles
  int open_calls() const;  // Open calls so far

  struct State;  // shared with the open handles

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
