// Console: the 80x25 colour text screen and the keyboard.
//
// Rows and columns count from 1. Colours are the 16 text colours by their
// DOS numbers. Text is single-byte code page 437; "\n" in printed text is a
// line end (cursor to column 1 of the next row, scrolling at the bottom).
// Printing past column 80 wraps to the next row, as an 80-column screen does.
// BEL in printed text rings the bell, as Bell() does, and takes no cell.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace platform {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The 16 text colours by their DOS numbers.
enum Color : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
};

// The colour a number shows as. Numbers above 15 (the blinking forms on
// DOS) show as their steady colour, on every console alike.
inline constexpr int ScreenColor(int number) { return number & kBrightWhite; }

// In printed text this byte rings the bell instead of taking a cell.
inline constexpr char kBellByte = '\a';

struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

class Console {
 public:
  virtual ~Console() = default;

  // Clears the screen in the current colours; cursor to row 1, column 1.
  virtual void Clear() = 0;
  virtual void MoveTo(int row, int column) = 0;
  virtual CursorPosition Cursor() const = 0;
  virtual void SetColor(int foreground, int background) = 0;

  virtual void Print(std::string_view text) = 0;
  void PrintLine(std::string_view text) {
    Print(text);
    Print("\n");
  }

  virtual void Bell() = 0;
  // Waits `seconds`, ended early by a key press (the key is consumed).
  virtual void Pause(int seconds) = 0;
  // Waits for one key and returns it, without echo and without Enter.
  virtual int ReadKey() = 0;

  // Makes everything printed so far visible, e.g. before a child process
  // writes to the same terminal.
  virtual void Flush() = 0;

  // Ok while everything printed reached the screen (or the log or pipe in
  // its place); after the first write that failed (a closed pipe, a full
  // disk) that failure, for good: the rest of the screen was lost with it.
  virtual Status OutputStatus() const { return Status::Ok(); }
};

}  // namespace platform
