// FakeInterrupts: records what would be removed on an interrupt, for tests.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/interrupts.h"

namespace platform {

class FakeInterrupts : public Interrupts {
 public:
  void RemoveFileOnInterrupt(std::string_view name) override { files_.emplace_back(name); }
  void RemoveDirOnInterrupt(std::string_view name) override { dirs_.emplace_back(name); }
  // Without regard to case, as the real one: a file registered before it
  // existed keeps its spelling, and may be forgotten under another.
  void Forget(std::string_view name) override {
    auto same = [&](const std::string& entry) { return SameIgnoringCase(entry, name); };
    std::erase_if(files_, same);
    std::erase_if(dirs_, same);
  }

  void HoldEndingSignals() override { held_ = true; }
  void ReleaseEndingSignals() override { held_ = false; }
  // True between HoldEndingSignals and ReleaseEndingSignals.
  bool held() const { return held_; }

  // What is registered now, in the order registered, as the names were given.
  const std::vector<std::string>& files() const { return files_; }
  const std::vector<std::string>& dirs() const { return dirs_; }

 private:
  std::vector<std::string> files_;
  std::vector<std::string> dirs_;
  bool held_ = false;
};

}  // namespace platform
