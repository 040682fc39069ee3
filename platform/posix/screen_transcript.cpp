#include "platform/posix/screen_transcript.h"

#include <algorithm>

#include "platform/posix/cp437.h"

namespace platform {

namespace {
constexpr char kBlank = ' ';
constexpr std::string_view kTranscriptLineEnd = "\n";

std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }
}  // namespace

ScreenTranscript::ScreenTranscript(OutputSink& sink) : sink_(sink) {
  for (Row& row : cells_) row.fill(kBlank);
}

void ScreenTranscript::Put(int row, int column, char character) {
  SettleRowsAbove(row);
  cells_[Index(row)][static_cast<std::size_t>(column - 1)] = character;
}

void ScreenTranscript::LineEnd(int row) { SettleRowsAbove(row); }

void ScreenTranscript::ScrollUp() {
  // Row 1 is about to leave the screen: it is written now or never.
  if (next_row_ == 1) {
    SettleRowsAbove(2);
  } else if (Dirty(1)) {
    WriteRow(1, true);
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(kBlank);
  std::move(shown_.begin() + 1, shown_.end(), shown_.begin());
  shown_.back().reset();
  next_row_ = std::max(1, next_row_ - 1);
  if (open_row_) --*open_row_;
}

void ScreenTranscript::Clear() {
  Finish();
  for (Row& row : cells_) row.fill(kBlank);
  for (std::optional<std::string>& shown : shown_) shown.reset();
  next_row_ = 1;
}

void ScreenTranscript::Flush(int cursor_row) { WritePending(cursor_row); }

void ScreenTranscript::Finish() {
  WritePending(std::nullopt);
  CloseOpenLine();
}

void ScreenTranscript::SettleRowsAbove(int row) {
  for (; next_row_ < row; ++next_row_) WriteRow(next_row_, true);
}

void ScreenTranscript::WriteDirtyRowsAbove() {
  for (int row = 1; row < next_row_; ++row) {
    if (open_row_ != row && Dirty(row)) WriteRow(row, true);
  }
}

void ScreenTranscript::WritePending(std::optional<int> open_row) {
  WriteDirtyRowsAbove();
  int last = 0;
  for (int row = next_row_; row <= kScreenRows; ++row) {
    if (Dirty(row) || open_row_ == row) last = row;
  }
  for (; next_row_ <= last; ++next_row_) {
    if (next_row_ == last && open_row == last) {
      WriteRow(next_row_, false);
      return;  // the open row stays the first unsettled one
    }
    WriteRow(next_row_, true);
  }
}

void ScreenTranscript::WriteRow(int row, bool with_line_end) {
  std::string text = Trimmed(row);
  std::optional<std::string>& shown = shown_[Index(row)];
  if (open_row_ == row && shown && text.starts_with(*shown)) {
    sink_.Write(Cp437ToUtf8(std::string_view(text).substr(shown->size())));
  } else {
    CloseOpenLine();
    sink_.Write(Cp437ToUtf8(text));
  }
  shown = std::move(text);
  if (with_line_end) {
    sink_.Write(kTranscriptLineEnd);
    open_row_.reset();
  } else {
    open_row_ = row;
  }
}

void ScreenTranscript::CloseOpenLine() {
  if (!open_row_) return;
  sink_.Write(kTranscriptLineEnd);
  open_row_.reset();
}

std::string ScreenTranscript::Trimmed(int row) const {
  const Row& cells = cells_[Index(row)];
  std::string text(cells.begin(), cells.end());
  text.erase(text.find_last_not_of(kBlank) + 1);
  return text;
}

bool ScreenTranscript::Dirty(int row) const {
  const std::optional<std::string>& shown = shown_[Index(row)];
  const std::string text = Trimmed(row);
  return shown ? *shown != text : !text.empty();
}

}  // namespace platform
