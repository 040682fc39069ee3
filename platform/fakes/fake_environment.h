// FakeEnvironment: environment variables and a process id set by the
// test.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/environment.h"

namespace platform {

class FakeEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
  // Setting a name again replaces its value.
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  void Unset(const std::string& name) { values_.erase(name); }
  std::uint32_t ProcessId() const override { return process_id_; }
  void SetProcessId(std::uint32_t id) { process_id_ = id; }

 private:
  // std::less<> lets Get search with a string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> values_;
  // The process id is 1 until the test calls SetProcessId.
  std::uint32_t process_id_ = 1;
};

}  // namespace platform
