/*
 * Keeps the screen as one row-major vector of cells addressed from row 1, column 1. Print writes
 * at the cursor in the current colours and advances it, and LineEnd wraps to the next row or calls
 * ScrollUp at the bottom. Clear, Bell, Pause and ReadKey append to an event log, and Pause and
 * ReadKey take keys from the front of the QueueKey queue.
 */
#include "platform/fakes/virtual_screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {

namespace {
// The key a ReadKey without a queued key returns, so tests never block.
constexpr int kDefaultKey = 13;

std::size_t Index(int row, int column) {
  // Positions are 1-based: on a screen C columns wide, row 2 column 3 is index C + 2.
  return static_cast<std::size_t>((row - 1) * kScreenColumns + (column - 1));
}
}  // namespace

VirtualScreen::VirtualScreen()
    : cells_(static_cast<std::size_t>(kScreenRows * kScreenColumns)) {}

void VirtualScreen::Clear() {
  // Blanks take the current colours, not the defaults.
  for (ScreenCell& cell : cells_) cell = ScreenCell{' ', foreground_, background_};
  cursor_ = CursorPosition{1, 1};
  events_.push_back("clear");
}

void VirtualScreen::MoveTo(int row, int column) {
  // Positions outside the screen are clamped, not refused, so MoveTo(0, 999) lands at row 1 in the
  // last column.
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
}

CursorPosition VirtualScreen::Cursor() const { return cursor_; }

void VirtualScreen::SetColor(int foreground, int background) {
  foreground_ = ScreenColor(foreground);
  background_ = ScreenColor(background);
}

void VirtualScreen::ScrollUp() {
  // Shifts every row up by one, which drops the top row; the freed bottom row is then blanked in
  // the current colours.
  std::move(cells_.begin() + kScreenColumns, cells_.end(), cells_.begin());
  for (int column = 1; column <= kScreenColumns; ++column) {
    cells_[Index(kScreenRows, column)] = ScreenCell{' ', foreground_, background_};
  }
}

void VirtualScreen::LineEnd() {
  cursor_.column = 1;
  if (cursor_.row == kScreenRows) {
    ScrollUp();
  } else {
    ++cursor_.row;
  }
}

void VirtualScreen::Print(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      LineEnd();
      continue;
    }
    if (c == kBellByte) {
      Bell();
      continue;
    }
    // Writing the last column wraps at once, so printing the bottom-right cell scrolls the screen
    // before any more text comes.
    cells_[Index(cursor_.row, cursor_.column)] = ScreenCell{c, foreground_, background_};
    if (cursor_.column == kScreenColumns) {
      LineEnd();
    } else {
      ++cursor_.column;
    }
  }
}

void VirtualScreen::Bell() { events_.push_back("bell"); }

void VirtualScreen::Pause(int seconds) {
  std::string event = "pause " + std::to_string(seconds);
  if (!keys_.empty()) {
    // The key that ends a pause is consumed, so a later ReadKey does not see it.
    keys_.pop_front();
    event += " ended by key";
  }
  events_.push_back(event);
}

int VirtualScreen::ReadKey() {
  events_.push_back("key");
  // A "key" event is logged even when no key is queued.
  if (keys_.empty()) return kDefaultKey;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

const ScreenCell& VirtualScreen::Cell(int row, int column) const {
  if (row < 1 || row > kScreenRows || column < 1 || column > kScreenColumns) {
    throw std::out_of_range("VirtualScreen::Cell outside the screen");
  }
  return cells_[Index(row, column)];
}

std::string VirtualScreen::RowText(int row) const {
  std::string text;
  for (int column = 1; column <= kScreenColumns; ++column) text += Cell(row, column).character;
  return text;
}

std::string VirtualScreen::RowTrimmed(int row) const {
  std::string text = RowText(row);
  // For an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int VirtualScreen::bell_count() const {
  return static_cast<int>(std::count(events_.begin(), events_.end(), "bell"));
}

}  // namespace platform
