// TIDEMARK --check: every problem of a board's configuration in one pass.
//
// Reads TMARK.CFG and the INPUT= file as a run would, writes nothing, and
// prints one line per problem with its line number, what is wrong and the
// line itself, then a summary. Errors are what would stop a run, with the
// run's own message text; warnings are what a run accepts but a sysop
// would hardly want (conferences that no listing shows, ranges that lose
// to earlier ones, networks with empty pages).
#pragma once

#include <string>

#include "platform/platform.h"

namespace generator {

// Runs the check in the current directory and prints its report on
// standard output. Exit code: 0 when a run would succeed (warnings or
// not), 1 when TMARK.CFG is missing, 2 when a run would stop.
int RunCheck(platform::Platform& platform);

// The report itself, for tests: what RunCheck prints, and the exit code.
struct CheckResult {
  std::string report;
  int exit_code = 0;
};
CheckResult CheckBoard(platform::FileSystem& files);

}  // namespace generator
