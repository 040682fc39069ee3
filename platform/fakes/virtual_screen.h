// VirtualScreen: an in-memory 80x25 colour text screen for tests.
//
// Keeps one cell (character, foreground, background) per position, the
// cursor, the current colours, wrap at column 80 and scrolling at row 25,
// so a test can assert what a row shows and in which colours. It also
// records bells, pauses and key reads in order, and serves keys that the
// test queued.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

struct ScreenCell {
  char character = ' ';
  int foreground = kLightGrey;
  int background = kBlack;
};

class VirtualScreen : public Console {
 public:
  VirtualScreen();

  void Clear() override;
  void MoveTo(int row, int column) override;
  CursorPosition Cursor() const override;
  void SetColor(int foreground, int background) override;
  void Print(std::string_view text) override;
  void Bell() override;
  void Pause(int seconds) override;  // consumes a queued key if there is one
  int ReadKey() override;            // a queued key, or 13 when none is queued
  void Flush() override {}

  const ScreenCell& Cell(int row, int column) const;
  // The 80 characters of a row.
  std::string RowText(int row) const;
  // The row without its trailing blanks.
  std::string RowTrimmed(int row) const;

  int foreground() const { return foreground_; }
  int background() const { return background_; }

  void QueueKey(int key) { keys_.push_back(key); }

  // What happened, in order: "clear", "bell", "pause 1" (seconds),
  // "pause 1 ended by key", "key".
  const std::vector<std::string>& events() const { return events_; }
  int bell_count() const;

 private:
  void LineEnd();
  void ScrollUp();

  std::vector<ScreenCell> cells_;
  CursorPosition cursor_;
  int foreground_ = kLightGrey;
  int background_ = kBlack;
  std::deque<int> keys_;
  std::vector<std::string> events_;
};

}  // namespace platform
