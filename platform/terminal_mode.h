// TerminalMode: how the console writes to standard output, decided once.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class TerminalMode {
  kAnsiColor,        // a terminal: cursor sequences and colours
  kAnsiNoColor,      // a terminal, NO_COLOR set: the same layout, no colours
  kPlainTranscript,  // a pipe, a file or a dumb terminal: text lines only
};

inline constexpr std::string_view kDumbTerminal = "dumb";

// `term` is TERM, nothing when unset. A terminal with no TERM (or an empty
// one) gets the transcript as well: nothing says it understands escape
// sequences. NO_COLOR counts when set to a non-empty value, the usual
// convention, so that "NO_COLOR=" alone does not turn colours off.
TerminalMode DecideTerminalMode(bool stdout_is_tty, std::optional<std::string_view> term,
                                bool no_color_set);

// The decision for this process, from its standard output, TERM and
// NO_COLOR. Every program's main() makes it once and hands it to
// DefaultPlatform, so that the console and the program agree.
TerminalMode TerminalModeOfThisProcess();

}  // namespace platform
