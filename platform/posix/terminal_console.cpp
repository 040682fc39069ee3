/*
 * Implements the Console on an OutputSink, tracking the cursor itself. Each printed byte goes
 * either to the ScreenTranscript in plain mode or out as a UTF-8 glyph with ANSI sequences around
 * it. PutCharacter and LineEnd keep the 80x25 rules: they move to the next row after column 80,
 * scroll on a line end at row 25, and tell the transcript of each wrap and scroll. SetColor only
 * remembers colours, which are written just before the next glyph or clear.
 */
#include "platform/posix/terminal_console.h"

#include "platform/posix/posix_error.h"

#include <algorithm>

#include "platform/posix/ansi_sequences.h"
#include "platform/cp437.h"

namespace platform {

namespace {
constexpr char kLineEndCharacter = '\n';
}  // namespace

TerminalConsole::TerminalConsole(TerminalMode mode, OutputSink& sink, Keyboard& keyboard)
    : mode_(mode), sink_(sink), keyboard_(keyboard), transcript_(sink) {}

TerminalConsole::~TerminalConsole() {
  if (plain()) transcript_.Finish();
  // written_colors_ is set only once an SGR sequence has gone out, so a terminal never given
  // colours gets no reset.
  if (written_colors_) sink_.Write(kAnsiResetAttributes);
  sink_.Flush();
}

void TerminalConsole::Clear() {
  if (plain()) {
    transcript_.Clear();
  } else {
    WriteColorsIfChanged();  // the cleared screen takes the background
    sink_.Write(kAnsiClearScreen);
  }
  cursor_ = CursorPosition{1, 1};
}

void TerminalConsole::MoveTo(int row, int column) {
  // For example, MoveTo(0, 81) lands on (1, 80).
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  // Written even when the tracked cursor is there already: a child process
  // may have moved the real one.
  if (!plain()) sink_.Write(AnsiCursorTo(cursor_.row, cursor_.column));
}

void TerminalConsole::SetColor(int foreground, int background) {
  foreground_ = ScreenColor(foreground);
  background_ = ScreenColor(background);
}

void TerminalConsole::Print(std::string_view text) {
  for (char character : text) {
    if (character == kLineEndCharacter) {
      LineEnd();
    } else if (character == kBellByte) {
      Bell();
    } else {
      PutCharacter(character);
    }
  }
}

void TerminalConsole::PutCharacter(char character) {
  if (plain()) {
    transcript_.Put(cursor_.row, cursor_.column, character);
  } else {
    WriteColorsIfChanged();
    sink_.Write(Cp437Glyph(static_cast<unsigned char>(character)));
  }
  // After column 80 the console writes the line end itself. In plain mode Wrap comes first, so the
  // transcript joins this row to the next.
  if (cursor_.column == kScreenColumns) {
    if (plain()) transcript_.Wrap(cursor_.row);
    LineEnd();
  } else {
    ++cursor_.column;
  }
}

void TerminalConsole::LineEnd() {
  if (plain()) transcript_.LineEnd(cursor_.row);
  cursor_.column = 1;
  if (cursor_.row < kScreenRows) {
    ++cursor_.row;
    if (!plain()) sink_.Write(kAnsiLineEnd);
    return;
  }
  if (plain()) {
    transcript_.ScrollUp();
  } else {
    // Scrolled explicitly so that a terminal taller than 25 rows moves too.
    sink_.Write(kAnsiScrollUp);
    sink_.Write(AnsiCursorTo(kScreenRows, 1));
  }
}

void TerminalConsole::WriteColorsIfChanged() {
  if (mode_ != TerminalMode::kAnsiColor) return;
  const std::pair<int, int> colors{foreground_, background_};
  // written_colors_ starts empty, so the first glyph always writes its colours.
  if (written_colors_ == colors) return;
  sink_.Write(AnsiColors(foreground_, background_));
  written_colors_ = colors;
}

void TerminalConsole::Bell() {
  if (plain()) return;
  sink_.Write(kAnsiBell);
  // The bell is flushed at once so that it is not held behind buffered output.
  sink_.Flush();
}

void TerminalConsole::Pause(int seconds) {
  // Flushing first shows the screen before the program waits on the keyboard.
  sink_.Flush();
  keyboard_.Pause(seconds);
}

int TerminalConsole::ReadKey() {
  sink_.Flush();
  return keyboard_.ReadKey();
}

void TerminalConsole::WriteOnInterrupt() noexcept {
  sink_.WriteHeldOnInterrupt();
  if (plain()) {
    transcript_.WriteUnsettledOnInterrupt();
  } else {
    sink_.WriteOnInterrupt(kAnsiRestoreTerminal);
  }
}

void TerminalConsole::Flush() {
  // The cursor's row is left open in the transcript, so text added to it later continues the same
  // line.
  if (plain()) transcript_.Flush(cursor_.row);
  sink_.Flush();
}

Status TerminalConsole::OutputStatus() const {
  const int error = sink_.FirstError();
  if (error == 0) return Status::Ok();
  return ErrnoStatus(StatusCodeForErrno(error, /*parent_exists=*/true), "screen output", error);
}

}  // namespace platform
