// Helpers for tests that run the sort program's front end on the fake
// platform: arguments in, message-stream bytes and exit code out.
#pragma once

#include <string>
#include <vector>

#include "platform/fakes/fake_platform.h"
#include "sort/entry_sequence.h"
#include "sort/expected_messages_test_helpers.h"

namespace sort::testing {

struct SortRun {
  int exit_code = 0;
  std::string error;   // the bytes written to standard error
  std::string output;  // and to standard output
};

inline SortRun run_sort(const std::vector<std::string>& arguments,
                        platform::FakePlatform& fake, platform::Platform& platform) {
  SortRun run;
  run.exit_code = RunSort(arguments, platform);
  run.error = fake.streams.error();
  run.output = fake.streams.output();
  return run;
}

inline SortRun run_sort(const std::vector<std::string>& arguments,
                        platform::FakePlatform& fake) {
  return run_sort(arguments, fake, fake.platform);
}

inline SortRun run_sort(const std::vector<std::string>& arguments) {
  platform::FakePlatform fake;
  return run_sort(arguments, fake);
}

}  // namespace sort::testing
