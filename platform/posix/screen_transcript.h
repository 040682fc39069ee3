// ScreenTranscript: an 80x25 screen told as plain text lines.
//
// For a pipe, a log or a dumb terminal. The transcript keeps a copy of the
// screen and writes each row once it is settled, so that a line whose
// numbers are overwritten in place (a progress count, then "COMPLETE")
// shows up once, in its final state, and no escape sequence is written.
//
// A row is settled when something is printed on a row below it: rows are
// written top to bottom, each with trailing blanks removed and "\n" after
// it, and rows passed over on the way (by a cursor move) are written as
// they stand, so the transcript keeps the screen's layout. Clear, Flush and
// Finish write what is still unwritten. Flush leaves the cursor's row open
// (its text so far, no line end), so whatever is added to that row later
// continues the same line instead of repeating it. A row changed after it
// was written is written again, in its new state, at the next Clear, Flush
// or Finish.
//
// A line longer than the screen is wide stays one line: a row that text
// ran off (Wrap) is joined to the row below it when first written, so a
// log can be searched for the line as it was printed.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/posix/output_sink.h"

namespace platform {

class ScreenTranscript {
 public:
  explicit ScreenTranscript(OutputSink& sink);

  // A character (code page 437) placed at a position.
  void Put(int row, int column, char character);
  // A line end printed on `row`.
  void LineEnd(int row);
  // Text ran past the last column of `row` onto the next row.
  void Wrap(int row);
  // The screen moves up one row; row 1 leaves it.
  void ScrollUp();
  // Writes what is unwritten and starts a blank screen.
  void Clear();
  // Writes what is unwritten; the cursor's row may stay open.
  void Flush(int cursor_row);
  // Writes what is unwritten and closes the open line.
  void Finish();
  // For a signal that ends the process: writes the rows not yet written,
  // straight to the sink's interrupt path. Async-signal-safe.
  void WriteUnsettledOnInterrupt() noexcept;

 private:
  using Row = std::array<char, kScreenColumns>;

  void SettleRowsAbove(int row);
  void WriteDirtyRowsAbove();
  void WritePending(std::optional<int> open_row);
  void WriteRow(int row, bool with_line_end);
  void CloseOpenLine();
  std::string Trimmed(int row) const;
  std::size_t TrimmedWidth(int row) const noexcept;
  bool Dirty(int row) const;

  OutputSink& sink_;
  std::array<Row, kScreenRows> cells_;
  // What the transcript last showed of each row; nothing when never shown.
  std::array<std::optional<std::string>, kScreenRows> shown_;
  // The length of each row's shown_, readable from a signal handler.
  std::array<std::size_t, kScreenRows> shown_width_{};
  // Rows whose text ran on into the next row.
  std::array<bool, kScreenRows> wrapped_{};
  int next_row_ = 1;                // the first row not yet settled
  std::optional<int> open_row_;     // written without its line end
};

}  // namespace platform
