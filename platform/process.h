// ProcessRunner: runs one command line through the command processor.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace platform {

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs `command_line` through /bin/sh and waits for it to end. The
  // directory of the running program is appended to the child's PATH, so a
  // sibling program is found even when that directory is not on PATH.
  // A failure to start is kOutOfMemory when the system lacked memory and
  // kOther otherwise; `*exit_code` is the child's exit status.
  virtual Status Run(std::string_view command_line, int* exit_code) = 0;
};

}  // namespace platform
