// Environment variables and clocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // The value of `name`, or nothing when it is not set.
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  // The number of this process, which no other living process has.
  virtual std::uint32_t ProcessId() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, local time.
  virtual std::int32_t TimeOfDaySeconds() = 0;
  // Seconds on a clock that never goes back, for elapsed times.
  virtual double MonotonicSeconds() = 0;
};

}  // namespace platform
