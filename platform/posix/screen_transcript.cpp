/*
 * Keeps a character copy of the 80x25 screen and turns the console's Put, LineEnd, Wrap and
 * ScrollUp calls into text lines on the OutputSink. Rows go out in order from next_row_. A Put on
 * a lower row settles every row above it, while a line end alone settles nothing. shown_ holds
 * what was last written of each row, so WritePending can rewrite a row that changed since and can
 * extend a row left open by Flush instead of repeating it. A wrapped row is written whole with no
 * line end, so the row below joins it.
 */
#include "platform/posix/screen_transcript.h"

#include <algorithm>

#include "platform/cp437.h"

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
  // Rows above are settled before the store. A Put on a row not below next_row_ settles nothing.
  SettleRowsAbove(row);
  cells_[Index(row)][static_cast<std::size_t>(column - 1)] = character;
}

// A line end never settles its own row, so a line that is later overwritten in place still goes
// out only once.
void ScreenTranscript::LineEnd(int row) { SettleRowsAbove(row); }

void ScreenTranscript::Wrap(int row) { wrapped_[Index(row)] = true; }

void ScreenTranscript::ScrollUp() {
  // Row 1 is about to leave the screen: it is written now or never.
  if (next_row_ == 1) {
    // Row 1 is still unsettled here, so it goes out with its line end and next_row_ becomes 2; the
    // shift below brings that back to 1.
    SettleRowsAbove(2);
  } else if (Dirty(1)) {
    WriteRow(1, true);
  }
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(kBlank);
  std::move(shown_.begin() + 1, shown_.end(), shown_.begin());
  shown_.back().reset();
  std::move(shown_width_.begin() + 1, shown_width_.end(), shown_width_.begin());
  shown_width_.back() = 0;
  std::move(wrapped_.begin() + 1, wrapped_.end(), wrapped_.begin());
  wrapped_.back() = false;
  // All per-row arrays shift together, and next_row_ and open_row_ follow their rows; for example,
  // 25 becomes 24.
  next_row_ = std::max(1, next_row_ - 1);
  if (open_row_) --*open_row_;
}

void ScreenTranscript::Clear() {
  Finish();
  for (Row& row : cells_) row.fill(kBlank);
  for (std::optional<std::string>& shown : shown_) shown.reset();
  shown_width_.fill(0);
  wrapped_.fill(false);
  next_row_ = 1;
}

void ScreenTranscript::Flush(int cursor_row) { WritePending(cursor_row); }

void ScreenTranscript::Finish() {
  WritePending(std::nullopt);
  CloseOpenLine();
}

void ScreenTranscript::SettleRowsAbove(int row) {
  // Blank rows passed over are written as empty lines, which keeps the screen's layout.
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
    // last ends as the lowest changed or open row, or 0 when there is none, and every row down to
    // it is written.
    if (Dirty(row) || open_row_ == row) last = row;
  }
  for (; next_row_ <= last; ++next_row_) {
    // next_row_ is not advanced past the caller's open row, so text added to it later extends the
    // same line.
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
  // For example, with shown "Sorting :" and text "Sorting : COMPLETE", only " COMPLETE" is
  // written.
  const bool continues_open_line = open_row_ == row && shown && text.starts_with(*shown);
  // Written for the first time, or going on from what the open line shows,
  // a row that text ran off goes out whole, its trailing blanks included,
  // and the row below continues its line.
  if (with_line_end && wrapped_[Index(row)] && (!shown || continues_open_line)) {
    const Row& cells = cells_[Index(row)];
    const std::string_view whole(cells.data(), cells.size());
    if (continues_open_line) {
      sink_.Write(Cp437ToUtf8(whole.substr(shown->size())));
      open_row_.reset();  // the line goes on in the row below
    } else {
      CloseOpenLine();
      sink_.Write(Cp437ToUtf8(whole));
    }
    // shown_ keeps the trimmed text even though the whole row went out, so Dirty compares trimmed
    // text with trimmed text.
    shown_width_[Index(row)] = text.size();
    shown = std::move(text);
    return;
  }
  if (continues_open_line) {
    sink_.Write(Cp437ToUtf8(std::string_view(text).substr(shown->size())));
  } else {
    CloseOpenLine();
    sink_.Write(Cp437ToUtf8(text));
  }
  shown_width_[Index(row)] = text.size();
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
  // An all-blank row gives npos, and npos + 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(kBlank) + 1);
  return text;
}

std::size_t ScreenTranscript::TrimmedWidth(int row) const noexcept {
  const Row& cells = cells_[Index(row)];
  std::size_t width = cells.size();
  while (width > 0 && cells[width - 1] == kBlank) --width;
  return width;
}

void ScreenTranscript::WriteUnsettledOnInterrupt() noexcept {
  // The open row counts even when nothing follows its written part, so its line end still goes
  // out.
  int last = open_row_.value_or(0);
  for (int row = next_row_; row <= kScreenRows; ++row) {
    if (TrimmedWidth(row) > 0) last = row;
  }
  // Room for a row of the widest glyphs and a line end.
  constexpr std::size_t kMaxGlyphBytes = 3;
  // 80 columns of up to 3 bytes each, plus a line end, make 241 bytes on the stack, with no
  // std::string built.
  char line[kScreenColumns * kMaxGlyphBytes + 1];
  for (int row = next_row_; row <= last; ++row) {
    const bool joined = wrapped_[Index(row)] && row < last;
    // For the open row, the shown_width_ bytes already written are skipped; for example, from is 9
    // after "Sorting :".
    const std::size_t from = open_row_ == row ? shown_width_[Index(row)] : 0;
    const std::size_t to = joined ? kScreenColumns : TrimmedWidth(row);
    std::size_t used = 0;
    for (std::size_t column = from; column < to; ++column) {
      const std::string_view glyph =
          Cp437Glyph(static_cast<unsigned char>(cells_[Index(row)][column]));
      for (char byte : glyph) line[used++] = byte;
    }
    if (!joined) line[used++] = '\n';
    sink_.WriteOnInterrupt(std::string_view(line, used));
  }
}

bool ScreenTranscript::Dirty(int row) const {
  const std::optional<std::string>& shown = shown_[Index(row)];
  const std::string text = Trimmed(row);
  // A row never written is dirty once it holds any non-blank character; a written row is dirty
  // when its trimmed text differs.
  return shown ? *shown != text : !text.empty();
}

}  // namespace platform
