/*
 * Checks the text, colours and cursor a ProgressLine leaves on a VirtualScreen, with rows and
 * columns counted from 1.
 */
#include "generator/progress_line.h"

#include <gtest/gtest.h>

#include "platform/fakes/virtual_screen.h"

namespace generator {
namespace {

TEST(SignedNumberTextTest, BlankForTheSignAndOneTrailingBlank) {
  EXPECT_EQ(SignedNumberText(0), " 0 ");
  EXPECT_EQ(SignedNumberText(42), " 42 ");
  EXPECT_EQ(SignedNumberText(1234), " 1234 ");
  EXPECT_EQ(SignedNumberText(-7), "-7 ");
  EXPECT_EQ(SignedNumberText(40000), " 40000 ");
}

constexpr std::string_view kLabel = "Extracting Conference Names   : ";
// The label is 32 characters printed from column 1, so the number starts in column 33.
constexpr int kLabelEnd = 33;  // first column after the kLabel

TEST(ProgressLineTest, NumberAfterTheLabelInLightMagenta) {
  platform::VirtualScreen screen;
  screen.MoveTo(16, 1);
  ProgressLine progress(screen);
  progress.Begin(kLabel);
  progress.Show(2);
  progress.Show(1234);

  EXPECT_EQ(screen.RowTrimmed(16), std::string(kLabel) + " 1234");
  // Show(1234) after Show(2) leaves " 1234 " in columns 33 to 38, the leading blank standing for
  // the sign, and the cursor in column 39.
  EXPECT_EQ(screen.RowText(16).substr(kLabelEnd - 1, 6), " 1234 ");
  for (int column = 1; column < kLabelEnd; ++column) {
    EXPECT_EQ(screen.Cell(16, column).foreground, platform::kLightGrey) << column;
  }
  for (int column = kLabelEnd; column < kLabelEnd + 6; ++column) {
    EXPECT_EQ(screen.Cell(16, column).foreground, platform::kLightMagenta) << column;
    EXPECT_EQ(screen.Cell(16, column).background, platform::kBlack) << column;
  }
  // Show resets the colours to light grey after the number.
  EXPECT_EQ(screen.foreground(), platform::kLightGrey);
  EXPECT_EQ(screen.Cursor(), (platform::CursorPosition{16, kLabelEnd + 6}));
}

TEST(ProgressLineTest, CompleteIsWrittenExactlyOverTheNumber) {
  platform::VirtualScreen screen;
  screen.MoveTo(16, 1);
  ProgressLine progress(screen);
  progress.Begin(kLabel);
  progress.Show(1234);
  progress.Complete();

  EXPECT_EQ(screen.RowTrimmed(16), std::string(kLabel) + "COMPLETE");
  for (int column = kLabelEnd; column < kLabelEnd + 8; ++column) {
    EXPECT_EQ(screen.Cell(16, column).foreground, platform::kYellow) << column;
    EXPECT_EQ(screen.Cell(16, column).background, platform::kBlack) << column;
  }
  // PrintLine in Complete ends the row, so the cursor moves to row 17, column 1.
  EXPECT_EQ(screen.Cursor(), (platform::CursorPosition{17, 1}));
  EXPECT_EQ(screen.foreground(), platform::kLightGrey);
  EXPECT_EQ(screen.background(), platform::kBlack);
}

TEST(ProgressLineTest, CountdownWithLineEndsStaysOnItsRow) {
  platform::VirtualScreen screen;
  screen.MoveTo(18, 1);
  ProgressLine progress(screen);
  progress.Begin("Creating Conference Records   : ");
  progress.Show(10, true);
  progress.Show(9, true);
  // Each Show moves back to the label's end, so the line end printed after 10 does not push 9 down
  // a row, and row 19 stays empty.
  EXPECT_EQ(screen.RowTrimmed(18), "Creating Conference Records   :  9");
  EXPECT_EQ(screen.RowTrimmed(19), "");
  progress.Complete();
  EXPECT_EQ(screen.RowTrimmed(18), "Creating Conference Records   : COMPLETE");
}

}  // namespace
}  // namespace generator
