/*
 * Checks DecideTerminalMode against a table of tty, TERM and NO_COLOR combinations, labelling each
 * failure with its inputs.
 */
#include "platform/terminal_mode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ModeCase {
  bool tty;
  std::optional<std::string_view> term;
  bool no_color;
  TerminalMode expected;
};

TEST(TerminalModeTest, DecidesFromTtyTermAndNoColor) {
  // Having no terminal wins over both TERM and NO_COLOR; on a terminal, a dumb, unset or empty
  // TERM still gives the transcript.
  const ModeCase cases[] = {
      {true, "xterm-256color", false, TerminalMode::kAnsiColor},
      {true, "linux", true, TerminalMode::kAnsiNoColor},
      {false, "xterm", false, TerminalMode::kPlainTranscript},  // pipe or log
      {false, "xterm", true, TerminalMode::kPlainTranscript},
      {true, "dumb", false, TerminalMode::kPlainTranscript},
      {true, std::nullopt, false, TerminalMode::kPlainTranscript},
      {true, "", false, TerminalMode::kPlainTranscript},
  };
  for (const ModeCase& c : cases) {
    // value_or shows an unset TERM as "(unset)", so it reads apart from an empty one.
    SCOPED_TRACE(std::string("tty=") + (c.tty ? "yes" : "no") +
                 " TERM=" + std::string(c.term.value_or("(unset)")) +
                 " NO_COLOR=" + (c.no_color ? "set" : "unset"));
    EXPECT_EQ(DecideTerminalMode(c.tty, c.term, c.no_color), c.expected);
  }
}

}  // namespace
}  // namespace platform
