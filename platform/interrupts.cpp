/*
 * Supplies a do-nothing Interrupts as a function-local static, made on the first call and kept
 * until the process ends.
 */
#include "platform/interrupts.h"

namespace platform {

namespace {

class IgnoredInterrupts : public Interrupts {
 public:
  void RemoveFileOnInterrupt(std::string_view /*name*/) override {}
  void RemoveDirOnInterrupt(std::string_view /*name*/) override {}
  void Forget(std::string_view /*name*/) override {}
  void HoldEndingSignals() override {}
  void ReleaseEndingSignals() override {}
};

}  // namespace

Interrupts& NoInterrupts() {
  // Every caller shares this one instance, which holds no state.
  static IgnoredInterrupts ignored;
  return ignored;
}

}  // namespace platform
