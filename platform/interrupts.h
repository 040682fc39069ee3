// Interrupts: what an interrupted run (SIGINT, SIGTERM, SIGHUP) removes
// before the process ends.
//
// A program registers each work file and work directory it makes as soon
// as it exists, and forgets it once it has removed or renamed it itself. A
// name is resolved once, when registered, to the system's absolute path,
// so that the removal neither allocates nor depends on the current
// directory at the time of the signal. On a signal, files go first, then
// directories (the last registered first, so that nested ones empty out).
#pragma once

#include <string_view>

namespace platform {

class Interrupts {
 public:
  virtual ~Interrupts() = default;

  virtual void RemoveFileOnInterrupt(std::string_view name) = 0;
  virtual void RemoveDirOnInterrupt(std::string_view name) = 0;
  // Drops the registration of `name` (file or directory), if any.
  virtual void Forget(std::string_view name) = 0;

  // Holds SIGINT, SIGTERM and SIGHUP back until ReleaseEndingSignals: one
  // that comes meanwhile takes effect only then, so that a group of steps
  // (moving a set of files into place) is done whole or not at all.
  // Calls do not nest.
  virtual void HoldEndingSignals() = 0;
  virtual void ReleaseEndingSignals() = 0;
};

// Holds the ending signals for its lifetime.
class EndingSignalsHeld {
 public:
  explicit EndingSignalsHeld(Interrupts& interrupts) : interrupts_(interrupts) {
    interrupts_.HoldEndingSignals();
  }
  ~EndingSignalsHeld() { interrupts_.ReleaseEndingSignals(); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  Interrupts& interrupts_;
};

// An Interrupts that keeps nothing: for a Platform put together by hand in
// a test that does not look at interrupts. Lives until the process ends.
Interrupts& NoInterrupts();

}  // namespace platform
