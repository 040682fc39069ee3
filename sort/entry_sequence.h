// The sort program's entry sequence: from the command line to the exit code.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace sort {

// Runs the program on `arguments` (without the program name) and returns
// its exit code: 1 after the help screen, the evaluation report or
// parameter errors, otherwise the severity of the fatal message that ended
// the run.
int RunSort(const std::vector<std::string>& arguments, platform::Platform& platform);

}  // namespace sort
