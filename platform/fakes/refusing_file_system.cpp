/*
 * Refuses chosen opens and every CreateDir. Refusals are stored under FakeNameKey of the name, so
 * spellings that key alike are refused alike, and they are checked on each call before it is
 * forwarded. Reads and all calls not overridden here pass through.
 */
#include "platform/fakes/refusing_file_system.h"

#include "platform/fakes/limited_file_system.h"

namespace platform {

void RefusingFileSystem::RefuseOpensOf(std::string_view name, StatusCode code) {
  // Refusing the same key again replaces the earlier code.
  refused_opens_[FakeNameKey(name)] = code;
}

void RefusingFileSystem::RefuseCreateDir(StatusCode code) { create_dir_code_ = code; }

Status RefusingFileSystem::CheckOpen(std::string_view name) const {
  auto refused = refused_opens_.find(FakeNameKey(name));
  if (refused == refused_opens_.end()) return Status::Ok();
  return Status(refused->second, std::string(name) + ": injected open failure");
}

Status RefusingFileSystem::Open(std::string_view name, OpenMode mode,
                                std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckOpen(name); !status.ok()) return status;
  return FileSystemWrapper::Open(name, mode, file);
}

Status RefusingFileSystem::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckOpen(name); !status.ok()) return status;
  return FileSystemWrapper::OpenRegular(name, file);
}

Status RefusingFileSystem::CreateDir(std::string_view name) {
  // Once set, the code stays; nothing here clears it.
  if (create_dir_code_) {
    return Status(*create_dir_code_, std::string(name) + ": injected failure");
  }
  return FileSystemWrapper::CreateDir(name);
}

}  // namespace platform
