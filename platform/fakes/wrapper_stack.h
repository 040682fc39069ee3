// WrapperStack: a FileSystemWrapper around a stack of other wrappers, for
// tests that inject several faults at once, or choose them after the code
// under test was given its file system.
//
// Each Push wraps what was there before, so the last pushed sees a call
// first. Calls go through the wrappers pushed so far; a file keeps the
// wrappers it was opened through.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/file_system_wrapper.h"

namespace platform {

class WrapperStack : public FileSystemWrapper {
 public:
  // `base` must outlive the stack.
  explicit WrapperStack(FileSystem& base) : FileSystemWrapper(base) {}

  // A new `Wrapper` made of the stack so far and `args`, on top from now
  // on; the stack owns it.
  template <class Wrapper, class... Args>
  Wrapper& Push(Args&&... args) {
    auto wrapper = std::make_unique<Wrapper>(target(), std::forward<Args>(args)...);
    Wrapper& pushed = *wrapper;
    wrappers_.push_back(std::move(wrapper));
    Retarget(pushed);
    return pushed;
  }

 private:
  std::vector<std::unique_ptr<FileSystem>> wrappers_;
};

}  // namespace platform
