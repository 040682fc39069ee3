// FakeClock: a clock that moves only when the test advances it.
#pragma once

#include <cstdint>

#include "platform/environment.h"

namespace platform {

class FakeClock : public Clock {
 public:
  std::int32_t TimeOfDaySeconds() override { return time_of_day_; }
  double MonotonicSeconds() override { return monotonic_; }
  void SetTimeOfDay(std::int32_t seconds) { time_of_day_ = seconds; }
  void Advance(double seconds) { monotonic_ += seconds; time_of_day_ += static_cast<std::int32_t>(seconds); }

 private:
  std::int32_t time_of_day_ = 0;
  double monotonic_ = 0;
};

}  // namespace platform
