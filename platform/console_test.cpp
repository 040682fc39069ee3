// The virtual screen that program tests use must show what the terminal
// shows: the same colours for every number, the same bell.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fakes/recording_keyboard.h"
#include "platform/fakes/string_sink.h"
#include "platform/fakes/virtual_screen.h"
#include "platform/posix/ansi_sequences.h"
#include "platform/posix/terminal_console.h"

namespace platform {
namespace {

// One colour pair handed to SetColor, with the foreground and background that the virtual screen
// and the terminal must both show for it.
struct ColorCase {
  int foreground;
  int background;
  int shown_foreground;
  int shown_background;
};
// Rows that add 16 to a colour number stand for blinking colours, which must show steady, so 16 +
// kYellow shows as kYellow.
constexpr ColorCase kColorCases[] = {
    {kYellow, kBlue, kYellow, kBlue},
    {16 + kYellow, kBlue, kYellow, kBlue},  // a blinking colour shows steady
    {16 + kRed, 16 + kGreen, kRed, kGreen},
    {31, 23, kBrightWhite, kLightGrey},
};

// Each case gets a fresh screen so no colour carries over; cell (1, 1) is where the first printed
// character lands.
TEST(ConsoleContractTest, VirtualScreenShowsEachColourNumberAsTheTerminalDoes) {
  for (const ColorCase& c : kColorCases) {
    SCOPED_TRACE(c.foreground);
    VirtualScreen screen;
    screen.SetColor(c.foreground, c.background);
    screen.Print("X");
    EXPECT_EQ(screen.Cell(1, 1).foreground, c.shown_foreground);
    EXPECT_EQ(screen.Cell(1, 1).background, c.shown_background);
  }
}

// The terminal's bytes must be exactly the sequence for the shown colours followed by "X", so a
// blink number never reaches the terminal.
TEST(ConsoleContractTest, TerminalShowsEachColourNumberAsTheVirtualScreenDoes) {
  for (const ColorCase& c : kColorCases) {
    SCOPED_TRACE(c.foreground);
    StringSink sink;
    RecordingKeyboard keyboard;
    TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
    console.SetColor(c.foreground, c.background);
    console.Print("X");
    EXPECT_EQ(sink.bytes(), AnsiColors(c.shown_foreground, c.shown_background) + "X");
  }
}

TEST(ConsoleContractTest, ABellByteRingsAndTakesNoCellOnBoth) {
  VirtualScreen screen;
  // BEL between two letters counts one ring and takes no cell, so the row reads "ab" and the
  // cursor stops at column 3, after two cells.
  screen.Print("a\ab");
  EXPECT_EQ(screen.RowTrimmed(1), "ab");
  EXPECT_EQ(screen.bell_count(), 1);
  EXPECT_EQ(screen.Cursor(), (CursorPosition{1, 3}));

  StringSink sink;
  RecordingKeyboard keyboard;
  TerminalConsole console(TerminalMode::kAnsiNoColor, sink, keyboard);
  // With kAnsiNoColor the BEL byte passes through to the terminal unchanged, and the cursor moves
  // as on the virtual screen.
  console.Print("a\ab");
  EXPECT_EQ(sink.bytes(), "a\ab");
  EXPECT_EQ(console.Cursor(), (CursorPosition{1, 3}));
}

}  // namespace
}  // namespace platform
