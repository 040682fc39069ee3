/*
 * No terminal, or an unset, empty or dumb TERM, gives the transcript; otherwise NO_COLOR picks
 * between the two ANSI modes.
 */
#include "platform/terminal_mode.h"

namespace platform {

TerminalMode DecideTerminalMode(bool stdout_is_tty, std::optional<std::string_view> term,
                                bool no_color_set) {
  if (!stdout_is_tty || !term || term->empty() || *term == kDumbTerminal) {
    return TerminalMode::kPlainTranscript;
  }
  return no_color_set ? TerminalMode::kAnsiNoColor : TerminalMode::kAnsiColor;
}

}  // namespace platform
