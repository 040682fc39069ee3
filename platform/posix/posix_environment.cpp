/*
 * Reads environment variables and the process id, and reports the local time of day in seconds and
 * a monotonic clock reading in seconds.
 */
#include "platform/posix/posix_environment.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace platform {

namespace {
constexpr std::int32_t kSecondsPerMinute = 60;
constexpr std::int32_t kSecondsPerHour = 60 * kSecondsPerMinute;
}  // namespace

std::optional<std::string> PosixEnvironment::Get(std::string_view name) const {
  // The name is copied to get a terminator. An unset variable gives nullptr and so nothing, while
  // a variable set to empty gives "".
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::uint32_t PosixEnvironment::ProcessId() const {
  return static_cast<std::uint32_t>(::getpid());
}

std::int32_t PosixClock::TimeOfDaySeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // Seconds since local midnight: 13:05:07 gives 13*3600 + 5*60 + 7 = 47107.
  return local.tm_hour * kSecondsPerHour + local.tm_min * kSecondsPerMinute + local.tm_sec;
}

double PosixClock::MonotonicSeconds() {
  // The epoch of steady_clock is unspecified, so only the difference between two readings means
  // anything.
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since_start).count();
}

}  // namespace platform
