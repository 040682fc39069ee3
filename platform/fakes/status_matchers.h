// EXPECT_OK / ASSERT_OK: check that a Status is ok, printing its text when
// it is not. For tests only.
#pragma once

#include <gtest/gtest.h>

#include "platform/status.h"

namespace platform {

inline ::testing::AssertionResult IsOk(const char* expression, const Status& status) {
  if (status.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << expression << " failed: " << status.DosText() << " (" << status.message() << ")";
}

}  // namespace platform

#define EXPECT_OK(status) EXPECT_PRED_FORMAT1(::platform::IsOk, status)
#define ASSERT_OK(status) ASSERT_PRED_FORMAT1(::platform::IsOk, status)
