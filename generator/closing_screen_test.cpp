/*
 * Checks the preview line's quoting on sample names, then the closing bar's rows and colours on a
 * virtual screen.
 */
#include "generator/closing_screen.h"

#include <gtest/gtest.h>

#include "platform/fakes/virtual_screen.h"

namespace generator {
namespace {

TEST(PreviewLineTest, NamesTheViewerWithAShellSafeName) {
  struct Case {
    const char* output_file;
    const char* line;
  } const cases[] = {
      {"LIST.BBS", "Preview it as callers see it: tmview LIST.BBS"},
      {"CONF LIST", "Preview it as callers see it: tmview 'CONF LIST'"},
      {"$HOME*", "Preview it as callers see it: tmview '$HOME*'"},
      {"IT'S", "Preview it as callers see it: tmview 'IT'\\''S'"},
      {"A\x1b[2J", "Preview it as callers see it: tmview 'A?[2J'"},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewLine(c.output_file), c.line) << c.output_file;
}

// The progress text sits on row 20. The two line ends leave row 21 empty and put the bar on row
// 22.
TEST(ShowClosingTest, BlueBarAfterAnEmptyLineThenThePreviewLine) {
  platform::VirtualScreen screen;
  screen.MoveTo(20, 1);
  screen.Print("Creating Conference Listing: PASS # 0  READING Rcd: 0 ");
  ShowClosing(screen, "LIST.BBS");
  EXPECT_EQ(screen.RowTrimmed(21), "");
  // The bar is 77 columns: 17 blanks, the 43-character text and 17 more blanks. Columns 78 to 80
  // stay black, so the whole row reads as the text with 17 blanks before it and 20 after.
  EXPECT_EQ(screen.RowText(22), std::string(17, ' ') + "Conference Listing Generated ---- Thank You" +
                                    std::string(20, ' '));
  for (int column = 1; column <= 77; ++column) {
    EXPECT_EQ(screen.Cell(22, column).background, platform::kBlue) << column;
    EXPECT_EQ(screen.Cell(22, column).foreground, platform::kBrightWhite) << column;
  }
  EXPECT_EQ(screen.Cell(22, 78).background, platform::kBlack);
  EXPECT_EQ(screen.RowTrimmed(23), "Preview it as callers see it: tmview LIST.BBS");
  // Normal colours are back both for the preview line and for whatever the console prints next.
  EXPECT_EQ(screen.Cell(23, 1).foreground, platform::kLightGrey);
  EXPECT_EQ(screen.foreground(), platform::kLightGrey);
  EXPECT_EQ(screen.background(), platform::kBlack);
}

}  // namespace
}  // namespace generator
