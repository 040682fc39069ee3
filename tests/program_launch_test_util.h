// Starting a built program for an end-to-end test: in a chosen directory,
// with its standard streams on files (or a device, or a pipe nobody
// reads), its own TMP, and optionally fewer file handles. Test-only.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The sanitizers reserve far more address space than any `ulimit -v` a
// test sets for the programs they are built into.
#if defined(__SANITIZE_ADDRESS__)
#define TIDEMARK_UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDEMARK_UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace program_test {

struct Launch {
  std::vector<std::string> argv;  // argv[0]: the program's path (or a name found on PATH)
  std::filesystem::path directory;
  std::filesystem::path input = "/dev/null";  // standard input
  std::filesystem::path output;               // standard output; empty: /dev/null
  std::filesystem::path error;                // standard error; empty: as standard output
  bool output_to_closed_pipe = false;         // standard output: a pipe nobody reads
  std::filesystem::path temporary;            // TMP of the run (VLTMP, TEMP unset); empty: as is
  int open_file_limit = 0;                    // RLIMIT_NOFILE; 0 leaves it
  std::vector<std::pair<std::string, std::string>> environment;  // variables set for the run
};

struct ProgramRun {
  int exit_code = -1;  // -1 when a signal ended the program
  int signal = 0;
  std::string output;
  std::string error;
};

// The bytes of a file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

// Starts the program and returns its process id (-1 when it cannot).
inline pid_t Start(const Launch& launch) {
  std::vector<std::string> argv_text = launch.argv;
  std::vector<char*> argv;
  for (auto& text : argv_text) argv.push_back(text.data());
  argv.push_back(nullptr);
  const std::string output_path = launch.output.empty() ? "/dev/null" : launch.output.string();
  int pipe_ends[2] = {-1, -1};
  if (launch.output_to_closed_pipe && ::pipe(pipe_ends) != 0) return -1;

  const pid_t child = ::fork();
  if (child == 0) {
    const int input = ::open(launch.input.c_str(), O_RDONLY);
    const int output = launch.output_to_closed_pipe
                           ? pipe_ends[1]
                           : ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (launch.output_to_closed_pipe) ::close(pipe_ends[0]);
    const int error = launch.error.empty()
                          ? ::dup(output)
                          : ::open(launch.error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (const auto& [name, value] : launch.environment) ::setenv(name.c_str(), value.c_str(), 1);
    if (!launch.temporary.empty()) {
      ::setenv("TMP", launch.temporary.c_str(), 1);
      ::unsetenv("VLTMP");
      ::unsetenv("TEMP");
    }
    if (input < 0 || output < 0 || error < 0 || ::chdir(launch.directory.c_str()) != 0 ||
        ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(error, 2) < 0) {
      ::_exit(126);
    }
    for (int fd : {input, output, error}) {
      if (fd > 2) ::close(fd);
    }
    if (launch.open_file_limit > 0) {
      const rlimit limit{static_cast<rlim_t>(launch.open_file_limit),
                         static_cast<rlim_t>(launch.open_file_limit)};
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
    }
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  if (launch.output_to_closed_pipe) {
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
  }
  return child;
}

// Waits for a program that Start started and collects what it wrote.
inline ProgramRun Wait(pid_t child, const Launch& launch) {
  ProgramRun run;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child) {
    if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  }
  if (!launch.output.empty()) run.output = read_file(launch.output);
  run.error = read_file(launch.error.empty() ? launch.output : launch.error);
  return run;
}

inline ProgramRun Run(const Launch& launch) { return Wait(Start(launch), launch); }

}  // namespace program_test
