/*
 * Routes both opens through the target file system, then passes each successfully opened file
 * through the virtual WrapFile so a subclass can wrap it; the target's status is returned
 * unchanged.
 */
#include "platform/file_system_wrapper.h"

namespace platform {

Status FileSystemWrapper::Open(std::string_view name, OpenMode mode,
                               std::unique_ptr<ByteFile>* file) {
  std::unique_ptr<ByteFile> opened;
  // A failed open leaves the caller with null, never a partly opened file.
  Status status = target_->Open(name, mode, &opened);
  *file = status.ok() ? WrapFile(name, std::move(opened)) : nullptr;
  return status;
}

Status FileSystemWrapper::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  std::unique_ptr<ByteFile> opened;
  Status status = target_->OpenRegular(name, &opened);
  *file = status.ok() ? WrapFile(name, std::move(opened)) : nullptr;
  return status;
}

std::unique_ptr<ByteFile> FileSystemWrapper::WrapFile(std::string_view /*name*/,
                                                      std::unique_ptr<ByteFile> file) {
  return file;
}

}  // namespace platform
