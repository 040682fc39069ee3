/*
 * Checks the bytes TerminalConsole writes to a StringSink in the two ANSI modes: cursor moves,
 * colour and clear sequences, code page 437 glyphs as UTF-8, wrapping and scrolling, clamping, the
 * bell, and flushing before the keyboard is used.
 */
#include "platform/posix/terminal_console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fakes/recording_keyboard.h"
#include "platform/fakes/string_sink.h"

namespace platform {
namespace {

class TerminalConsoleTest : public ::testing::Test {
 protected:
  StringSink sink;
  RecordingKeyboard keyboard;
};

// A small screen: a blue bar on row 2, a box corner, a yellow word, a bell.
void PaintScene(Console& console) {
  console.SetColor(kBrightWhite, kBlue);
  console.Clear();
  console.MoveTo(2, 1);
  console.PrintLine("BAR");
  console.SetColor(kYellow, kBlack);
  console.Print("\xC9\xCD");
  console.Bell();
}

TEST_F(TerminalConsoleTest, AnsiSceneWritesPositionsColoursGlyphsAndBell) {
  {
    TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
    PaintScene(console);
    // SetColor writes nothing by itself. The white-on-blue pair goes out just before the clear,
    // and the yellow pair only before the first glyph after it.
    EXPECT_EQ(sink.bytes(),
              "\x1b[97;44m\x1b[2J\x1b[H"
              "\x1b[2;1H"
              "BAR\r\n"
              "\x1b[93;40m╔═"
              "\a");
    // PrintLine on row 2 moves the cursor to row 3, and the two glyphs move it to column 3.
    EXPECT_EQ(console.Cursor(), (CursorPosition{3, 3}));
  }
  // The terminal gets its own colours back at the end.
  EXPECT_TRUE(sink.bytes().ends_with("\a\x1b[0m"));
}

TEST_F(TerminalConsoleTest, NoColorKeepsTheLayoutWithoutAnyColourSequence) {
  {
    TerminalConsole console(TerminalMode::kAnsiNoColor, sink, keyboard);
    PaintScene(console);
  }
  EXPECT_EQ(sink.bytes(),
            "\x1b[2J\x1b[H"
            "\x1b[2;1H"
            "BAR\r\n"
            "╔═"
            "\a");
}

TEST_F(TerminalConsoleTest, ColoursAreWrittenOnlyWhenTheyChangeBeforeText) {
  TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
  console.SetColor(kLightMagenta, kBlack);
  console.SetColor(kLightGrey, kBlack);  // never used: not written
  console.Print("a");
  console.Print("b");
  console.SetColor(kLightGrey, kBlack);
  console.Print("c");
  // Only the pair in force at the first Print goes out; setting the same pair again writes
  // nothing.
  EXPECT_EQ(sink.bytes(), "\x1b[37;40mabc");
}

TEST_F(TerminalConsoleTest, WrapsAtColumn80AndScrollsAtRow25) {
  TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
  console.SetColor(kLightGrey, kBlack);
  console.Print(std::string(80, 'x'));
  EXPECT_EQ(console.Cursor(), (CursorPosition{2, 1}));
  // Filling column 80 makes the console write the line end itself, leaving the cursor at (2, 1).
  EXPECT_TRUE(sink.bytes().ends_with(std::string(80, 'x') + "\r\n"));

  console.MoveTo(25, 70);
  console.Print("end\n");
  EXPECT_EQ(console.Cursor(), (CursorPosition{25, 1}));
  // A line end on row 25 scrolls and puts the cursor back at row 25, column 1.
  EXPECT_TRUE(sink.bytes().ends_with("\x1b[25;70Hend\x1b[S\x1b[25;1H"));
}

TEST_F(TerminalConsoleTest, MovesAreKeptOnTheScreen) {
  TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
  console.MoveTo(0, 81);
  EXPECT_EQ(console.Cursor(), (CursorPosition{1, 80}));
  console.MoveTo(26, -3);
  EXPECT_EQ(console.Cursor(), (CursorPosition{25, 1}));
  // Each MoveTo writes its clamped position.
  EXPECT_EQ(sink.bytes(), "\x1b[1;80H\x1b[25;1H");
}

TEST_F(TerminalConsoleTest, BelInTextRingsAndTakesNoCell) {
  TerminalConsole console(TerminalMode::kAnsiNoColor, sink, keyboard);
  console.Print("a\ab");
  EXPECT_EQ(sink.bytes(), "a\ab");
  EXPECT_EQ(console.Cursor(), (CursorPosition{1, 3}));
}

TEST_F(TerminalConsoleTest, PauseAndReadKeyShowTheScreenFirstThenUseTheKeyboard) {
  TerminalConsole console(TerminalMode::kAnsiColor, sink, keyboard);
  const int flushes = sink.flushes();
  console.Pause(1);
  EXPECT_EQ(keyboard.pauses, std::vector<int>{1});
  EXPECT_EQ(console.ReadKey(), 'y');
  // Pause and ReadKey each flush once before using the keyboard, which gives two more flushes.
  EXPECT_EQ(sink.flushes(), flushes + 2);
}

}  // namespace
}  // namespace platform
