// DefaultPlatform: the POSIX implementations, made once per process.
#include <unistd.h>

#include "platform/platform.h"
#include "platform/posix/keyboard.h"
#include "platform/posix/output_sink.h"
#include "platform/posix/posix_environment.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_interrupts.h"
#include "platform/posix/posix_process.h"
#include "platform/posix/posix_streams.h"
#include "platform/posix/terminal_console.h"
#include "platform/terminal_mode.h"

namespace platform {

namespace {

// Read by TerminalModeOfThisProcess; NO_COLOR counts only when it is set to a non-empty value.
constexpr std::string_view kTermVariable = "TERM";
constexpr std::string_view kNoColorVariable = "NO_COLOR";

// Members are destroyed in reverse order: the console, which writes the
// rest of its transcript when it goes, before its sink and keyboard.
struct PosixPlatform {
  // Members are built in declaration order, not initialiser-list order. So console receives
  // screen_output and keyboard already made, and platform binds references to members that all
  // precede it.
  PosixPlatform(const char* argv0, NameRules rules, TerminalMode mode)
      : interrupts(rules),
        files(rules),
        processes(LocateProgramDirectory(argv0 ? argv0 : "")),
        console(mode, screen_output, keyboard),
        platform{console, files, streams, processes, environment, clock, interrupts, mode} {
    // Lets the interrupt handling write to the console. Interrupts is declared before console, so
    // it is destroyed after it. The destructor therefore clears this pointer first, so interrupts
    // never holds a destroyed console.
    interrupts.SetOutput(&console);
  }
  ~PosixPlatform() { interrupts.SetOutput(nullptr); }
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  PosixEnvironment environment;
  PosixClock clock;
  PosixInterrupts interrupts;
  PosixFileSystem files;
  PosixStreams streams;
  PosixProcessRunner processes;
  DescriptorSink screen_output{STDOUT_FILENO};
  PosixKeyboard keyboard;
  TerminalConsole console;
  Platform platform;
};

}  // namespace

TerminalMode TerminalModeOfThisProcess() {
  const PosixEnvironment environment;
  const std::optional<std::string> term = environment.Get(kTermVariable);
  const std::optional<std::string> no_color = environment.Get(kNoColorVariable);
  return DecideTerminalMode(::isatty(STDOUT_FILENO) == 1,
                            term ? std::optional<std::string_view>(*term) : std::nullopt,
                            no_color && !no_color->empty());
}

Platform& DefaultPlatform(const char* argv0, NameRules rules, TerminalMode mode) {
  // Built on the first call only; later calls return the same platform and ignore their arguments.
  static PosixPlatform posix_platform(argv0, rules, mode);
  return posix_platform.platform;
}

Platform& DefaultPlatform(const char* argv0, NameRules rules) {
  // The mode is computed on every call, but only the first call's mode takes effect.
  return DefaultPlatform(argv0, rules, TerminalModeOfThisProcess());
}

}  // namespace platform
