// SteppingFiles: a FileSystemWrapper that calls a hook before each Open
// and Replace, with the call's name, so that a test can act at every
// stage of a run (send a signal, change a file) and see when each came.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/file_system_wrapper.h"

namespace platform {

class SteppingFiles : public FileSystemWrapper {
 public:
  SteppingFiles(FileSystem& target, std::function<void(std::string_view)> hook)
      : FileSystemWrapper(target), hook_(std::move(hook)) {}
  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override {
    hook_(name);
    return FileSystemWrapper::Open(name, mode, file);
  }
  Status Replace(std::string_view from, std::string_view to) override {
    hook_(to);
    return FileSystemWrapper::Replace(from, to);
  }

 private:
  std::function<void(std::string_view)> hook_;
};

}  // namespace platform
