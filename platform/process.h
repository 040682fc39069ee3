// ProcessRunner: runs one command line through the command processor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

// How a child process ended.
// Where the child's standard output and error go: the caller's own (the
// same screen), or a pipe whose bytes come back in ProcessResult::output,
// so that the caller can place them on its screen itself.
enum class ChildOutput { kShared, kCaptured };

// The most of a captured output kept; the rest is read and dropped.
inline constexpr std::size_t kMaxCapturedOutput = 64 * 1024;

struct ProcessResult {
  // Not explicit, so that {exit_code, signal} still builds one.
  ProcessResult(int exit_code_in = 0, int signal_in = 0)
      : exit_code(exit_code_in), signal(signal_in) {}

  // The exit status; for a child ended by a signal, 128 plus the signal
  // number, as the shell reports it.
  int exit_code = 0;
  // The signal that ended the child; 0 when it exited by itself.
  int signal = 0;
  // With ChildOutput::kCaptured: what the child wrote, at most
  // kMaxCapturedOutput bytes of it.
  std::string output;
  bool signalled() const { return signal != 0; }
};

class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;

  // Runs `command_line` through /bin/sh and waits for it to end. The
  // directory of the running program comes first on the child's PATH, so a
  // sibling program is found, ahead of any other of its name.
  // While it waits, Ctrl-C and Ctrl-\ (from the terminal or sent to this
  // process) are handed on to the child and do not end this process: the
  // caller decides what a child ended by a signal means. SIGTERM and SIGHUP
  // are handed on too; they take effect here once the child has ended, so
  // no part of the child outlives this process. A failure to start is
  // kOutOfMemory when the system lacked memory and kOther otherwise.
  virtual Status Run(std::string_view command_line, ChildOutput output,
                     ProcessResult* result) = 0;

  // The same, the child sharing this process's output.
  Status Run(std::string_view command_line, ProcessResult* result) {
    return Run(command_line, ChildOutput::kShared, result);
  }

  // The same, for a caller that needs only the exit code.
  Status Run(std::string_view command_line, int* exit_code) {
    ProcessResult result;
    Status status = Run(command_line, &result);
    *exit_code = result.exit_code;
    return status;
  }
};

}  // namespace platform
