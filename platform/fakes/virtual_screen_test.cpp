/*
 * Checks a fake text screen with 1-based row and column positions. Printing writes characters in
 * the current colours at the cursor and advances it, wraps after column 80, and scrolls when a
 * line ends on row 25. Clear repaints the screen and homes the cursor. The last test shows the
 * fake logging bells, pauses and key reads, where a queued key ends a pause.
 */
#include "platform/fakes/virtual_screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(VirtualScreenTest, PrintsAtTheCursorInTheCurrentColours) {
  VirtualScreen screen;
  screen.MoveTo(5, 10);
  screen.SetColor(kYellow, kBlue);
  screen.Print("AB");
  EXPECT_EQ(screen.Cell(5, 10).character, 'A');
  EXPECT_EQ(screen.Cell(5, 11).character, 'B');
  EXPECT_EQ(screen.Cell(5, 11).foreground, kYellow);
  EXPECT_EQ(screen.Cell(5, 11).background, kBlue);
  EXPECT_EQ(screen.Cell(5, 12).foreground, kLightGrey);  // untouched cell
  EXPECT_EQ(screen.Cursor(), (CursorPosition{5, 12}));
}

TEST(VirtualScreenTest, OverwritingKeepsTheRestOfTheRow) {
  VirtualScreen screen;
  // The string is 13 characters. Writing 8 from column 7 covers columns 7 to 14, so no old
  // character is left after "Label:" and the row trims to the two joined.
  screen.Print("Label:  1234 ");
  screen.MoveTo(1, 7);
  screen.PrintLine("COMPLETE");
  EXPECT_EQ(screen.RowTrimmed(1), "Label:COMPLETE");
  EXPECT_EQ(screen.Cursor(), (CursorPosition{2, 1}));
}

TEST(VirtualScreenTest, WrapsAtColumnEighty) {
  VirtualScreen screen;
  screen.MoveTo(3, 79);
  screen.Print("XYZ");
  EXPECT_EQ(screen.Cell(3, 79).character, 'X');
  EXPECT_EQ(screen.Cell(3, 80).character, 'Y');
  EXPECT_EQ(screen.Cell(4, 1).character, 'Z');
  EXPECT_EQ(screen.Cursor(), (CursorPosition{4, 2}));
}

TEST(VirtualScreenTest, ScrollsAtTheBottomRowAndPaintsTheNewRow) {
  VirtualScreen screen;
  screen.PrintLine("first");
  screen.MoveTo(25, 1);
  screen.SetColor(kBrightWhite, kRed);
  // The newline on the last row scrolls every row up one, and the freed bottom row takes the
  // current colours.
  screen.Print("last\n");
  EXPECT_EQ(screen.RowTrimmed(24), "last");
  EXPECT_EQ(screen.RowTrimmed(1), "");  // "first" scrolled off
  EXPECT_EQ(screen.Cell(25, 1).background, kRed);
  EXPECT_EQ(screen.Cursor(), (CursorPosition{25, 1}));
}

TEST(VirtualScreenTest, ClearPaintsTheCurrentBackgroundAndHomes) {
  VirtualScreen screen;
  screen.Print("junk");
  screen.SetColor(kBrightWhite, kBlue);
  screen.Clear();
  EXPECT_EQ(screen.RowTrimmed(1), "");
  EXPECT_EQ(screen.Cell(12, 40).background, kBlue);
  EXPECT_EQ(screen.Cursor(), (CursorPosition{1, 1}));
}

TEST(VirtualScreenTest, RecordsBellsPausesAndKeys) {
  VirtualScreen screen;
  screen.QueueKey('x');
  screen.Bell();
  screen.Pause(1);
  screen.Pause(1);
  // The queued 'x' was used up by the first pause, so this read gets 13 from an empty queue.
  EXPECT_EQ(screen.ReadKey(), 13);
  EXPECT_EQ(screen.events(),
            (std::vector<std::string>{"bell", "pause 1 ended by key", "pause 1", "key"}));
  EXPECT_EQ(screen.bell_count(), 1);
}

}  // namespace
}  // namespace platform
