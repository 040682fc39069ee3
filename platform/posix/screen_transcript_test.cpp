// The plain transcript, driven through the console as the programs drive it.
#include "platform/posix/screen_transcript.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fakes/recording_keyboard.h"
#include "platform/fakes/string_sink.h"
#include "platform/posix/terminal_console.h"

namespace platform {
namespace {

class ScreenTranscriptTest : public ::testing::Test {
 protected:
  // Runs `paint` on a plain console and returns the whole transcript.
  template <typename Paint>
  std::string Transcript(Paint paint) {
    {
      // The console lives in its own scope so that its destructor runs Finish and the last lines
      // reach the sink before sink.bytes() is read.
      TerminalConsole console(TerminalMode::kPlainTranscript, sink, keyboard);
      paint(console);
    }
    return sink.bytes();
  }

  StringSink sink;
  RecordingKeyboard keyboard;
};

// A progress line: label, running numbers over the same place, COMPLETE.
void ProgressLine(Console& console, std::string_view label, bool numbers_end_line) {
  console.SetColor(kLightGrey, kBlack);
  console.Print(label);
  const CursorPosition at = console.Cursor();
  // Each number is printed over the same place. COMPLETE, at 8 characters, covers the widest
  // number, " 1234 " (6).
  for (int n : {1234, 99, 5}) {
    console.SetColor(kLightMagenta, kBlack);
    console.MoveTo(at.row, at.column);
    std::string text = " ";
    text += std::to_string(n);
    // With numbers_end_line, each number ends its row with a line end. That alone does not settle
    // the row, so the numbers never reach the transcript.
    text += numbers_end_line ? " \n" : " ";
    console.Print(text);
  }
  console.MoveTo(at.row, at.column);
  console.SetColor(kYellow, kBlack);
  console.PrintLine("COMPLETE");
}

TEST_F(ScreenTranscriptTest, EachLineAppearsOnceInItsFinalStateWithTheScreenLayout) {
  const std::string transcript = Transcript([](Console& console) {
    console.Clear();
    console.SetColor(kBrightWhite, kBlue);
    console.MoveTo(2, 1);
    console.PrintLine("   Title bar   ");
    console.SetColor(kLightCyan, kBlack);
    for (int row : {5, 7, 9}) {
      console.MoveTo(row, 1);
      console.PrintLine("row " + std::to_string(row));
    }
    console.MoveTo(14, 1);
    console.PrintLine(std::string(79, '_'));
    console.PrintLine("");
    ProgressLine(console, "Extracting : ", false);
    ProgressLine(console, "Creating   : ", true);
  });
  // Blank rows come out as empty lines and the title bar loses its trailing blanks. Each progress
  // row shows only COMPLETE, because it is settled only when the next row gets text or by Finish.
  EXPECT_EQ(transcript,
            "\n"
            "   Title bar\n"
            "\n\n"
            "row 5\n"
            "\n"
            "row 7\n"
            "\n"
            "row 9\n"
            "\n\n\n\n" +
                std::string(79, '_') +
                "\n"
                "\n"
                "Extracting : COMPLETE\n"
                "Creating   : COMPLETE\n");
}

TEST_F(ScreenTranscriptTest, FlushShowsTheLabelAndTheLineGoesOnAfterwards) {
  std::string at_flush;
  const std::string transcript = Transcript([&](Console& console) {
    console.PrintLine("before");
    console.Print("Sorting : ");
    const CursorPosition at = console.Cursor();
    console.Flush();  // a child process is about to write to the same log
    at_flush = sink.bytes();
    console.MoveTo(at.row, at.column);
    console.PrintLine("COMPLETE");
    console.Print("after");
  });
  // The flush writes the label without its trailing blank and leaves row 2 open. The later Put on
  // row 3 adds only " COMPLETE" and the line end.
  EXPECT_EQ(at_flush, "before\nSorting :");
  EXPECT_EQ(transcript, "before\nSorting : COMPLETE\nafter\n");
}

TEST_F(ScreenTranscriptTest, NoEscapeSequencesNoBellsAndCodePage437AsUtf8) {
  const std::string transcript = Transcript([](Console& console) {
    console.SetColor(kBrightWhite, kRed);
    console.Clear();
    console.Bell();
    console.PrintLine("\xC9\xCD\xBB");
    console.Print("\xC8\xCD\xBC\a");
  });
  // Clear, colours and bells write nothing in plain mode. BEL inside the text takes no cell, and
  // the code page 437 bytes come out as the UTF-8 glyphs shown.
  EXPECT_EQ(transcript, "╔═╗\n╚═╝\n");
}

TEST_F(ScreenTranscriptTest, ALineLongerThanTheScreenStaysOneLine) {
  const std::string long_line = std::string(78, 'a') + "  " + std::string(95, 'b');
  struct Case {
    std::string printed;
    std::string expected;
  } const cases[] = {
      {std::string(80, 'a') + "bc\n", std::string(80, 'a') + "bc\n"},
      {std::string(80, 'a') + "\nnext\n", std::string(80, 'a') + "\nnext\n"},
      {long_line + "\nnext", long_line + "\nnext\n"},  // blanks at column 80 kept
      {std::string(24, '\n') + long_line + "\nlast", std::string(24, '\n') + long_line + "\nlast\n"},
  };
  // In case 2 the line end after the 80th character lands on row 2, which is written empty. In
  // case 3 row 1 ends with two blanks, kept because a wrapped row goes out whole. In case 4 the
  // line starts on row 25, so each wrap scrolls the screen while the line is still unwritten.
  for (const Case& c : cases) {
    // The sink is reset so that each case's transcript stands alone.
    sink = StringSink();
    EXPECT_EQ(Transcript([&](Console& console) { console.Print(c.printed); }), c.expected);
  }
}

// A label flushed before a file is opened, then a long echo after it: the
// line is still one line.
TEST_F(ScreenTranscriptTest, ALongLineAfterAFlushedLabelStaysOneLine) {
  const std::string label = "Validating Configuration File : ";
  const std::string echo = "BLINE=" + std::string(71, 'X');
  const std::string transcript = Transcript([&](Console& console) {
    console.Print(label);
    console.Flush();
    console.PrintLine(echo);
    console.PrintLine(" Too Long!");
  });
  // The flushed label stays open as "Validating Configuration File :". Its row wraps after 48 echo
  // characters, so WriteRow continues the open line with the rest of the whole row and no line
  // end, and row 2 finishes it.
  EXPECT_EQ(transcript, label + echo + "\n Too Long!\n");
}

TEST_F(ScreenTranscriptTest, TheTerminalStillWrapsAtColumn80) {
  TerminalConsole console(TerminalMode::kAnsiNoColor, sink, keyboard);
  console.Print(std::string(80, 'a') + "bc");
  // Only the plain mode joins wrapped rows; the ANSI mode writes a line end after column 80.
  EXPECT_EQ(sink.bytes(), std::string(80, 'a') + "\r\nbc");
  EXPECT_EQ(console.Cursor(), (CursorPosition{2, 3}));
}

TEST_F(ScreenTranscriptTest, AnInterruptWritesWhatIsNotYetWrittenOnce) {
  struct Case {
    const char* what;
    std::function<void(Console&)> paint;
    std::string expected;
  } const cases[] = {
      {"unsettled row",
       [](Console& console) {
         console.PrintLine("done");
         console.Print("Extracting : 12");
       },
       "done\nExtracting : 12\n"},
      {"open row after a flush",
       [](Console& console) {
         console.Print("Sorting : ");
         console.Flush();
         console.Print("45%");
       },
       "Sorting : 45%\n"},
      {"long line in progress",
       [](Console& console) { console.Print(std::string(90, 'x')); },
       std::string(90, 'x') + "\n"},
      {"nothing pending",
       [](Console& console) { console.PrintLine("all"); },
       "all\n"},
  };
  for (const Case& c : cases) {
    StringSink interrupted;
    TerminalConsole console(TerminalMode::kPlainTranscript, interrupted, keyboard);
    c.paint(console);
    // The check runs before the console is destroyed, so the sink holds only rows settled earlier
    // plus what the interrupt path writes. In the long-line case row 1 went out when row 2 got
    // text, and the interrupt adds row 2's ten characters. In the last case "all" is still
    // unsettled, since nothing was printed below it.
    console.WriteOnInterrupt();
    EXPECT_EQ(interrupted.bytes(), c.expected) << c.what;
  }
}

TEST_F(ScreenTranscriptTest, ScrollingPastRow25KeepsEveryLineInOrder) {
  std::string expected;
  CursorPosition cursor;
  const std::string transcript = Transcript([&](Console& console) {
    console.MoveTo(24, 1);
    console.PrintLine("low");
    for (int n = 1; n <= 30; ++n) {
      console.PrintLine("line " + std::to_string(n));
      expected += "line " + std::to_string(n) + "\n";
    }
    cursor = console.Cursor();
  });
  // Each line printed on row 25 scrolls up to row 24 unsettled. It is written when the next line's
  // first character lands on row 25, or by Finish.
  EXPECT_EQ(transcript, std::string(23, '\n') + "low\n" + expected);
  EXPECT_EQ(cursor, (CursorPosition{25, 1}));
}

TEST_F(ScreenTranscriptTest, ClearWritesWhatIsPendingAndStartsAFreshScreen) {
  const std::string transcript = Transcript([](Console& console) {
    console.MoveTo(3, 5);
    console.Print("first screen");
    console.Clear();
    console.Print("second");
  });
  // Clear writes rows 1 and 2 as empty lines and row 3 with its line end before the fresh screen
  // starts at row 1.
  EXPECT_EQ(transcript, "\n\n    first screen\nsecond\n");
}

TEST_F(ScreenTranscriptTest, ARowChangedAfterItWasWrittenIsWrittenAgain) {
  const std::string transcript = Transcript([](Console& console) {
    console.PrintLine("one");
    console.PrintLine("two");
    console.MoveTo(1, 1);
    console.Print("ONE");
  });
  // Row 1 was settled as "one". The change to "ONE" is written at Finish, before row 2, which had
  // not been written yet.
  EXPECT_EQ(transcript, "one\nONE\ntwo\n");
}

}  // namespace
}  // namespace platform
