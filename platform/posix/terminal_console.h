// TerminalConsole: the Console on a terminal, or as a plain transcript.
//
// The console keeps the 80x25 screen's cursor itself and never asks the
// terminal: printing at column 80 puts the character there and moves to
// column 1 of the next row, a line end on row 25 scrolls the screen up,
// and Clear homes the cursor. Text is code page 437 and leaves as UTF-8.
// In the printed text "\n" is a line end and BEL rings the bell; every
// other byte is a character on the screen.
//
// The mode (terminal_mode.h) is decided once by the caller:
//   - kAnsiColor: cursor positions, clearing and scrolling as ANSI/VT
//     sequences, colours as SGR sequences, the bell as BEL;
//   - kAnsiNoColor: the same without any colour sequence;
//   - kPlainTranscript: no escape sequence and no bell, only the text
//     lines of the screen as they settle (screen_transcript.h).
// Only the top-left 80x25 of a larger terminal is used; scrolling moves
// the whole terminal screen, as the 80x25 screen would move.
#pragma once

#include <optional>
#include <utility>

#include "platform/console.h"
#include "platform/posix/keyboard.h"
#include "platform/posix/output_sink.h"
#include "platform/posix/posix_interrupts.h"
#include "platform/posix/screen_transcript.h"
#include "platform/terminal_mode.h"

namespace platform {

class TerminalConsole : public Console, public InterruptOutput {
 public:
  TerminalConsole(TerminalMode mode, OutputSink& sink, Keyboard& keyboard);
  // Writes what the transcript still holds, and gives a colour terminal
  // back its own colours.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Clear() override;
  // Outside the screen is taken as its nearest edge.
  void MoveTo(int row, int column) override;
  CursorPosition Cursor() const override { return cursor_; }
  // Numbers above 15 (the blinking forms on DOS) show as their steady colour.
  void SetColor(int foreground, int background) override;
  void Print(std::string_view text) override;
  void Bell() override;
  void Pause(int seconds) override;
  int ReadKey() override;
  void Flush() override;
  Status OutputStatus() const override;
  // When a signal ends the process: what is held goes out, then a colour
  // terminal gets its own attributes and its cursor back, or the plain
  // transcript its rows not yet written. Async-signal-safe.
  void WriteOnInterrupt() noexcept override;

 private:
  bool plain() const { return mode_ == TerminalMode::kPlainTranscript; }
  void PutCharacter(char character);
  void LineEnd();
  void WriteColorsIfChanged();

  TerminalMode mode_;
  OutputSink& sink_;
  Keyboard& keyboard_;
  ScreenTranscript transcript_;
  CursorPosition cursor_;
  int foreground_ = kLightGrey;
  int background_ = kBlack;
  std::optional<std::pair<int, int>> written_colors_;
};

}  // namespace platform
