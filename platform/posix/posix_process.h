// PosixProcessRunner: one command line through /bin/sh, waited for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/process.h"

namespace platform {

inline constexpr const char* kCommandProcessor = "/bin/sh";
// The exit code reported for a child ended by a signal: this base plus the
// signal number, as the shell reports it.
inline constexpr int kSignalExitBase = 128;

class PosixProcessRunner : public ProcessRunner {
 public:
  // `program_directory` is appended to the child's PATH; empty adds nothing.
  explicit PosixProcessRunner(std::string program_directory)
      : program_directory_(std::move(program_directory)) {}

  using ProcessRunner::Run;
  Status Run(std::string_view command_line, ChildOutput output, ProcessResult* result) override;

 private:
  std::string program_directory_;
};

// The child's PATH: `program_directory`, then `current`. An unset
// or empty PATH stands for `default_path` (an empty PATH entry would mean
// the current directory, which nobody asked for).
std::string ChildSearchPath(std::optional<std::string_view> current,
                            std::string_view program_directory,
                            std::string_view default_path);

// The directory (absolute where it can be found) of the running program:
// from the system's record of the executable, else from `argv0` when it
// names a path; empty when neither tells.
std::string LocateProgramDirectory(std::string_view argv0);

}  // namespace platform
