#include "platform/posix/posix_interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/file_system.h"
#include "platform/posix/name_resolver.h"
#include "platform/posix/posix_process.h"

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

PosixInterrupts* installed = nullptr;

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal_number : kEndingSignals) sigaddset(&set, signal_number);
  return set;
}

// Keeps the ending signals out while registrations change.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    const sigset_t set = EndingSignals();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsBlocked() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

extern "C" void OnEndingSignal(int signal_number) {
  if (installed != nullptr) installed->EndOnSignal(signal_number);
  ::_exit(kSignalExitBase + signal_number);
}

void SetAction(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = EndingSignals();  // one clean-up at a time
  for (int signal_number : kEndingSignals) {
    // A signal the caller chose to ignore (nohup) stays ignored.
    struct sigaction current = {};
    if (::sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
      continue;
    }
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

std::string AbsoluteSystemPath(std::string_view name, NameRules rules) {
  ResolvedName resolved;
  if (!ResolveName(name, &resolved, DeviceNames::kAsFiles, rules).ok()) return {};
  if (resolved.path.starts_with('/')) return resolved.path;
  char directory[PATH_MAX];
  if (::getcwd(directory, sizeof directory) == nullptr) return {};
  std::string path(directory);
  if (!path.ends_with('/')) path += '/';
  return path + resolved.path;
}

PosixInterrupts::PosixInterrupts(NameRules rules) : rules_(rules) {
  installed = this;
  SetAction(OnEndingSignal);
}

PosixInterrupts::~PosixInterrupts() {
  SetAction(SIG_DFL);
  installed = nullptr;
}

void PosixInterrupts::Add(std::vector<std::string>& paths, std::string_view name) {
  std::string path = AbsoluteSystemPath(name, rules_);
  if (path.empty()) return;
  SignalsBlocked blocked;
  paths.push_back(std::move(path));
}

void PosixInterrupts::RemoveFileOnInterrupt(std::string_view name) { Add(files_, name); }

void PosixInterrupts::RemoveDirOnInterrupt(std::string_view name) { Add(dirs_, name); }

// Paths are compared without regard to case: a name registered before its
// file existed kept its spelling, and one forgotten after the file went
// keeps another; names differing only in case are one name to the programs.
void PosixInterrupts::Forget(std::string_view name) {
  const std::string path = AbsoluteSystemPath(name, rules_);
  auto matches = [&](const std::string& entry) { return SameIgnoringCase(entry, path); };
  SignalsBlocked blocked;
  std::erase_if(files_, matches);
  std::erase_if(dirs_, matches);
}

void PosixInterrupts::HoldEndingSignals() {
  const sigset_t set = EndingSignals();
  ::sigprocmask(SIG_BLOCK, &set, nullptr);
}

// A signal that came while they were held is delivered here, and its
// handler ends the process before this returns.
void PosixInterrupts::ReleaseEndingSignals() {
  const sigset_t set = EndingSignals();
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void PosixInterrupts::SetOutput(InterruptOutput* output) {
  SignalsBlocked blocked;
  output_ = output;
}



void PosixInterrupts::EndOnSignal(int signal_number) noexcept {
  const int saved_errno = errno;
  if (output_ != nullptr) output_->WriteOnInterrupt();
  for (const std::string& file : files_) ::unlink(file.c_str());
  for (auto dir = dirs_.rbegin(); dir != dirs_.rend(); ++dir) ::rmdir(dir->c_str());
  errno = saved_errno;
  ::_exit(kSignalExitBase + signal_number);
}

}  // namespace platform
