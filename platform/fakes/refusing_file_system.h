// RefusingFileSystem: a FileSystemWrapper that refuses chosen calls every
// time, with a chosen code: every Open of a named file, every CreateDir.
// (FaultyFileSystem fails the Nth call of a kind once.)
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/file_system_wrapper.h"

namespace platform {

class RefusingFileSystem : public FileSystemWrapper {
 public:
  explicit RefusingFileSystem(FileSystem& target) : FileSystemWrapper(target) {}

  // Every Open and OpenRegular of `name` (matched as the in-memory file
  // system matches names) fails with `code`.
  void RefuseOpensOf(std::string_view name, StatusCode code);
  // Every CreateDir fails with `code`.
  void RefuseCreateDir(StatusCode code);

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;
  Status CreateDir(std::string_view name) override;

 private:
  Status CheckOpen(std::string_view name) const;

  std::map<std::string, StatusCode> refused_opens_;
  std::optional<StatusCode> create_dir_code_;
};

}  // namespace platform
