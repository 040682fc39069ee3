// FakeInterrupts: records what would be removed on an interrupt, for tests.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/interrupts.h"

namespace platform {

class FakeInterrupts : public Interrupts {
 public:
  void RemoveFileOnInterrupt(std::string_view name) override { files_.emplace_back(name); }
  void RemoveDirOnInterrupt(std::string_view name) override { dirs_.emplace_back(name); }
  void Forget(std::string_view name) override {
    std::erase(files_, name);
    std::erase(dirs_, name);
  }

  // What is registered now, in the order registered, as the names were given.
  const std::vector<std::string>& files() const { return files_; }
  const std::vector<std::string>& dirs() const { return dirs_; }

 private:
  std::vector<std::string> files_;
  std::vector<std::string> dirs_;
};

}  // namespace platform
