#include "platform/posix/posix_process.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/posix_error.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::string_view kPathVariable = "PATH";
constexpr const char* kSelfExecutable = "/proc/self/exe";
constexpr char kPathListSeparator = ':';

std::string DirectoryOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return "";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::optional<std::string> SelfExecutable() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(kSelfExecutable, buffer, sizeof buffer);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string SystemDefaultPath() {
  const std::size_t size = ::confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/usr/bin:/bin";
  std::string path(size, '\0');
  ::confstr(_CS_PATH, path.data(), size);
  path.resize(size - 1);
  return path;
}

// The environment of this process with PATH set to `search_path`.
std::vector<std::string> ChildEnvironment(const std::string& search_path) {
  std::vector<std::string> entries;
  const std::string prefix = std::string(kPathVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).starts_with(prefix)) continue;
    entries.emplace_back(*entry);
  }
  entries.push_back(prefix + search_path);
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

ProcessResult ResultOf(int wait_status) {
  if (WIFEXITED(wait_status)) return ProcessResult{WEXITSTATUS(wait_status), 0};
  if (WIFSIGNALED(wait_status)) {
    return ProcessResult{kSignalExitBase + WTERMSIG(wait_status), WTERMSIG(wait_status)};
  }
  return ProcessResult{kSignalExitBase, 0};
}

// Ctrl-C and Ctrl-\ go to the whole foreground group: while the child
// runs, only the child acts on them (as system() arranges), and the parent
// learns of them from how the child ended.
constexpr int kSignalsLeftToTheChild[] = {SIGINT, SIGQUIT};

class ChildOwnsKeyboardSignals {
 public:
  ChildOwnsKeyboardSignals() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(kSignalsLeftToTheChild); ++i) {
      ::sigaction(kSignalsLeftToTheChild[i], &ignore, &previous_[i]);
    }
  }
  ~ChildOwnsKeyboardSignals() {
    for (std::size_t i = 0; i < std::size(kSignalsLeftToTheChild); ++i) {
      ::sigaction(kSignalsLeftToTheChild[i], &previous_[i], nullptr);
    }
  }
  ChildOwnsKeyboardSignals(const ChildOwnsKeyboardSignals&) = delete;
  ChildOwnsKeyboardSignals& operator=(const ChildOwnsKeyboardSignals&) = delete;

  // The signals the child gets back at their default action: SIGPIPE,
  // which this process ignores, and the keyboard signals unless whoever
  // started this process had them ignored (a background job).
  sigset_t ChildDefaults() const {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    for (std::size_t i = 0; i < std::size(kSignalsLeftToTheChild); ++i) {
      if (previous_[i].sa_handler != SIG_IGN) sigaddset(&defaults, kSignalsLeftToTheChild[i]);
    }
    return defaults;
  }

 private:
  struct sigaction previous_[std::size(kSignalsLeftToTheChild)] = {};
};

Status LaunchFailure(std::string_view command_line, int error_number) {
  const StatusCode code = error_number == ENOMEM || error_number == EAGAIN
                              ? StatusCode::kOutOfMemory
                              : StatusCode::kOther;
  return ErrnoStatus(code, "run " + std::string(command_line), error_number);
}

}  // namespace

std::string ChildSearchPath(std::optional<std::string_view> current,
                            std::string_view program_directory,
                            std::string_view default_path) {
  // The program's own directory goes first: a sibling installed with it
  // must win over an older copy of the same name earlier on PATH.
  const std::string_view rest = current && !current->empty() ? *current : default_path;
  std::string path(program_directory);
  if (!path.empty() && !rest.empty()) path += kPathListSeparator;
  path += rest;
  return path;
}

std::string LocateProgramDirectory(std::string_view argv0) {
  if (std::optional<std::string> executable = SelfExecutable()) return DirectoryOf(*executable);
  const std::string given(argv0);
  if (given.find('/') == std::string::npos) return "";
  if (char* absolute = ::realpath(given.c_str(), nullptr)) {
    const std::string directory = DirectoryOf(absolute);
    std::free(absolute);
    return directory;
  }
  return DirectoryOf(given);
}

Status PosixProcessRunner::Run(std::string_view command_line, ProcessResult* result) {
  *result = ProcessResult{};
  const char* current_path = std::getenv(std::string(kPathVariable).c_str());
  std::vector<std::string> environment = ChildEnvironment(ChildSearchPath(
      current_path ? std::optional<std::string_view>(current_path) : std::nullopt,
      program_directory_, SystemDefaultPath()));
  std::vector<std::string> arguments = {"sh", "-c", std::string(command_line)};
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  ChildOwnsKeyboardSignals keyboard_signals;
  posix_spawnattr_t attributes;
  if (const int error = ::posix_spawnattr_init(&attributes); error != 0) {
    return LaunchFailure(command_line, error);
  }
  const sigset_t defaults = keyboard_signals.ChildDefaults();
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  // posix_spawn reports a failed exec of the shell as its own result, so
  // every launch failure is seen here.
  const int spawn_error =
      ::posix_spawn(&child, kCommandProcessor, nullptr, &attributes, argv.data(), envp.data());
  ::posix_spawnattr_destroy(&attributes);
  if (spawn_error != 0) return LaunchFailure(command_line, spawn_error);

  int wait_status = 0;
  while (::waitpid(child, &wait_status, 0) < 0) {
    if (errno != EINTR) return HandleError("wait for " + std::string(command_line), errno);
  }
  *result = ResultOf(wait_status);
  return Status::Ok();
}

}  // namespace platform
