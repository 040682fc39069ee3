#include "platform/posix/posix_process.h"

#include <limits.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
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

// The child runs in a process group of its own, so that a signal can reach
// the shell and everything it started at once. The terminal's Ctrl-C and
// Ctrl-\ then reach only this process, which hands them on and keeps
// waiting: the caller learns of them from how the child ended. A signal
// that ends this process is handed on too, and acts here only once the
// child has ended, so nothing of the child outlives the caller's clean-up.
// The child's group is in the background; it may still write to the
// terminal unless the terminal has `tostop` set, which is not the default.
constexpr int kEndingSignals[] = {SIGTERM, SIGHUP};
constexpr int kForwardedSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// Read by the handler: the child's process group while it runs, else 0.
volatile sig_atomic_t waited_group = 0;
// The first ending signal that arrived while the child ran, else 0.
volatile sig_atomic_t pending_ending_signal = 0;

bool IsEndingSignal(int signal_number) {
  for (int ending : kEndingSignals) {
    if (ending == signal_number) return true;
  }
  return false;
}

extern "C" void ForwardToChild(int signal_number) {
  const int saved_errno = errno;
  const pid_t group = static_cast<pid_t>(waited_group);
  if (group > 0) ::kill(-group, signal_number);
  if (IsEndingSignal(signal_number) && pending_ending_signal == 0) {
    pending_ending_signal = signal_number;
  }
  errno = saved_errno;
}

sigset_t ForwardedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kForwardedSignals) sigaddset(&set, signal_number);
  return set;
}

// While it lives, the forwarded signals go to ForwardToChild, except those
// whoever started this process ignores (nohup, a background job), which
// stay ignored here and in the child.
class SignalsForwarded {
 public:
  SignalsForwarded() {
    pending_ending_signal = 0;
    struct sigaction forward = {};
    forward.sa_handler = ForwardToChild;
    forward.sa_mask = ForwardedSignals();
    for (std::size_t i = 0; i < std::size(kForwardedSignals); ++i) {
      ::sigaction(kForwardedSignals[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler == SIG_IGN) continue;
      ::sigaction(kForwardedSignals[i], &forward, nullptr);
    }
  }
  // Puts the previous actions back, then lets an ending signal that came
  // while the child ran act as it would have.
  ~SignalsForwarded() {
    const sigset_t forwarded = ForwardedSignals();
    sigset_t mask;
    ::sigprocmask(SIG_BLOCK, &forwarded, &mask);
    for (std::size_t i = 0; i < std::size(kForwardedSignals); ++i) {
      ::sigaction(kForwardedSignals[i], &previous_[i], nullptr);
    }
    const int ending = pending_ending_signal;
    pending_ending_signal = 0;
    if (ending != 0) ::raise(ending);  // delivered as the mask is restored
    ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  }
  SignalsForwarded(const SignalsForwarded&) = delete;
  SignalsForwarded& operator=(const SignalsForwarded&) = delete;

  // The signals the child gets back at their default action: SIGPIPE and
  // SIGXFSZ, which this process ignores, and the forwarded ones unless
  // they were ignored before.
  sigset_t ChildDefaults() const {
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    for (std::size_t i = 0; i < std::size(kForwardedSignals); ++i) {
      if (previous_[i].sa_handler != SIG_IGN) sigaddset(&defaults, kForwardedSignals[i]);
    }
    return defaults;
  }

 private:
  struct sigaction previous_[std::size(kForwardedSignals)] = {};
};

// Blocks the forwarded signals while it lives, so the handler never runs
// between the child's start and the record of its group.
class ForwardedSignalsBlocked {
 public:
  ForwardedSignalsBlocked() {
    const sigset_t forwarded = ForwardedSignals();
    ::sigprocmask(SIG_BLOCK, &forwarded, &previous_);
  }
  ~ForwardedSignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  ForwardedSignalsBlocked(const ForwardedSignalsBlocked&) = delete;
  ForwardedSignalsBlocked& operator=(const ForwardedSignalsBlocked&) = delete;

  // The mask the child starts with: the one before the block.
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_;
};

// A pipe that becomes the child's standard output and error. The parent
// reads it to its end (every writer gone) before it waits for the child.
class OutputPipe {
 public:
  OutputPipe() = default;
  ~OutputPipe() {
    CloseWriteEnd();
    if (read_end_ >= 0) ::close(read_end_);
    if (actions_set_) ::posix_spawn_file_actions_destroy(&actions_);
  }
  OutputPipe(const OutputPipe&) = delete;
  OutputPipe& operator=(const OutputPipe&) = delete;

  Status Open(std::string_view command_line) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      return ErrnoStatus(StatusCode::kOther, "run " + std::string(command_line), errno);
    }
    read_end_ = ends[0];
    write_end_ = ends[1];
    ::posix_spawn_file_actions_init(&actions_);
    actions_set_ = true;
    ::posix_spawn_file_actions_adddup2(&actions_, write_end_, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions_, write_end_, STDERR_FILENO);
    return Status::Ok();
  }
  // Nothing when the output is not captured.
  const posix_spawn_file_actions_t* actions() const { return actions_set_ ? &actions_ : nullptr; }
  void CloseWriteEnd() {
    if (write_end_ >= 0) ::close(write_end_);
    write_end_ = -1;
  }
  // Keeps the first kMaxCapturedOutput bytes; reads and drops the rest, so
  // that the child never blocks on a full pipe.
  std::string ReadAll() {
    std::string output;
    if (read_end_ < 0) return output;
    char buffer[kPipeReadChunk];
    while (true) {
      const ssize_t got = ::read(read_end_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      const std::size_t room = kMaxCapturedOutput - std::min(output.size(), kMaxCapturedOutput);
      output.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
    return output;
  }

 private:
  static constexpr std::size_t kPipeReadChunk = 4096;
  int read_end_ = -1;
  int write_end_ = -1;
  posix_spawn_file_actions_t actions_;
  bool actions_set_ = false;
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

Status PosixProcessRunner::Run(std::string_view command_line, ChildOutput output,
                               ProcessResult* result) {
  *result = ProcessResult{};
  const char* current_path = std::getenv(std::string(kPathVariable).c_str());
  std::vector<std::string> environment = ChildEnvironment(ChildSearchPath(
      current_path ? std::optional<std::string_view>(current_path) : std::nullopt,
      program_directory_, SystemDefaultPath()));
  std::vector<std::string> arguments = {"sh", "-c", std::string(command_line)};
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);

  SignalsForwarded forwarded;
  OutputPipe captured;
  if (output == ChildOutput::kCaptured) {
    if (Status status = captured.Open(command_line); !status.ok()) return status;
  }
  pid_t child = 0;
  {
    ForwardedSignalsBlocked blocked;
    posix_spawnattr_t attributes;
    if (const int error = ::posix_spawnattr_init(&attributes); error != 0) {
      return LaunchFailure(command_line, error);
    }
    const sigset_t defaults = forwarded.ChildDefaults();
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &blocked.previous());
    ::posix_spawnattr_setpgroup(&attributes, 0);
    ::posix_spawnattr_setflags(&attributes,
                               POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    // posix_spawn reports a failed exec of the shell as its own result, so
    // every launch failure is seen here; the child's group exists on return.
    const int spawn_error = ::posix_spawn(&child, kCommandProcessor, captured.actions(),
                                          &attributes, argv.data(), envp.data());
    ::posix_spawnattr_destroy(&attributes);
    captured.CloseWriteEnd();
    if (spawn_error != 0) return LaunchFailure(command_line, spawn_error);
    waited_group = child;
    // An ending signal that came before the group was known is handed on now.
    if (pending_ending_signal != 0) ::kill(-child, pending_ending_signal);
  }

  std::string child_output = captured.ReadAll();
  // Waits without reaping first: the group's number stays the child's own
  // until the handler can no longer use it.
  siginfo_t ended = {};
  while (::waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0) {
    if (errno != EINTR) break;
  }
  int wait_status = 0;
  pid_t reaped = 0;
  int wait_error = 0;
  {
    ForwardedSignalsBlocked blocked;
    waited_group = 0;
    while ((reaped = ::waitpid(child, &wait_status, 0)) < 0 && errno == EINTR) {
    }
    wait_error = errno;
  }
  if (reaped < 0) return HandleError("wait for " + std::string(command_line), wait_error);
  *result = ResultOf(wait_status);
  result->output = std::move(child_output);
  return Status::Ok();
}

}  // namespace platform
