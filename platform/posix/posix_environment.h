// The process environment and the system clocks.
#pragma once

#include "platform/environment.h"

namespace platform {

class PosixEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
  std::uint32_t ProcessId() const override;
};

class PosixClock : public Clock {
 public:
  std::int32_t TimeOfDaySeconds() override;
  double MonotonicSeconds() override;
};

}  // namespace platform
