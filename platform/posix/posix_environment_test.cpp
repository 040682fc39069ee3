/*
 * Checks that Get tells a set, an empty and an unset variable apart. Also checks that the time of
 * day stays within one day and that the monotonic clock counts in seconds.
 */
#include "platform/posix/posix_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

namespace platform {
namespace {

constexpr std::int32_t kSecondsPerDay = 24 * 60 * 60;

TEST(PosixEnvironmentTest, TellsSetEmptyAndUnsetVariablesApart) {
  PosixEnvironment environment;
  ::setenv("PLATFORM_TEST_VARIABLE", "C:\\TEMP", 1);
  EXPECT_EQ(environment.Get("PLATFORM_TEST_VARIABLE"), "C:\\TEMP");
  ::setenv("PLATFORM_TEST_VARIABLE", "", 1);
  EXPECT_EQ(environment.Get("PLATFORM_TEST_VARIABLE"), "");
  ::unsetenv("PLATFORM_TEST_VARIABLE");
  EXPECT_EQ(environment.Get("PLATFORM_TEST_VARIABLE"), std::nullopt);
}

TEST(PosixClockTest, TimeOfDayIsWithinADayAndTheMonotonicClockCountsSeconds) {
  PosixClock clock;
  const std::int32_t now = clock.TimeOfDaySeconds();
  EXPECT_GE(now, 0);
  EXPECT_LT(now, kSecondsPerDay);

  const double start = clock.MonotonicSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const double elapsed = clock.MonotonicSeconds() - start;
  EXPECT_GE(elapsed, 0.1);
  // The upper bound catches a unit error, such as a count in milliseconds, while leaving room for
  // a slow machine.
  EXPECT_LT(elapsed, 5.0);
}

}  // namespace
}  // namespace platform
