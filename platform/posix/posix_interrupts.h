// PosixInterrupts: SIGINT, SIGTERM and SIGHUP end the process cleanly.
//
// The handler runs only async-signal-safe steps: it lets the screen output
// write what it holds (and give the terminal back), unlinks the registered
// files, removes the registered directories, and exits with 128 plus the
// signal number. Registrations change with the three signals blocked, so
// the handler never sees a list half changed; it only reads them.
#pragma once

#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/interrupts.h"

namespace platform {

// What the screen output does when a signal ends the process. Must be
// async-signal-safe: write(2) of bytes already held, no allocation, no lock.
class InterruptOutput {
 public:
  virtual ~InterruptOutput() = default;
  virtual void WriteOnInterrupt() noexcept = 0;
};

class PosixInterrupts : public Interrupts {
 public:
  // Installs the handlers; at most one object may exist at a time. Names
  // are resolved under `rules`, as the program's file system resolves them.
  explicit PosixInterrupts(NameRules rules = NameRules::kDos);
  // Restores the default actions.
  ~PosixInterrupts() override;
  PosixInterrupts(const PosixInterrupts&) = delete;
  PosixInterrupts& operator=(const PosixInterrupts&) = delete;

  void RemoveFileOnInterrupt(std::string_view name) override;
  void RemoveDirOnInterrupt(std::string_view name) override;
  void Forget(std::string_view name) override;
  void HoldEndingSignals() override;
  void ReleaseEndingSignals() override;

  // `output` (or nothing) writes first when a signal arrives.
  void SetOutput(InterruptOutput* output);

  // Runs what a signal `signal_number` would, up to and including the exit.
  [[noreturn]] void EndOnSignal(int signal_number) noexcept;

 private:
  void Add(std::vector<std::string>& paths, std::string_view name);

  NameRules rules_;
  std::vector<std::string> files_;  // absolute, as resolved when registered
  std::vector<std::string> dirs_;
  InterruptOutput* output_ = nullptr;
};

// `name` as an absolute path of this system, through the DOS-style resolver
// and the current directory; empty when it cannot be resolved.
std::string AbsoluteSystemPath(std::string_view name, NameRules rules = NameRules::kDos);

}  // namespace platform
