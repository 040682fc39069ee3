/*
 * Checks LayOutPages on display text run through TokenizeDisplay, comparing page counts, row text
 * and single cells with what the console would show.
 */
#include "viewer/screen_pages.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

// Trailing blanks are dropped so rows compare as short strings; an all-blank row gives an empty
// string, because find_last_not_of returns npos and npos + 1 wraps to zero.
std::string RowText(const ScreenPage& page, std::size_t row) {
  std::string text;
  for (const PageCell& cell : page.rows.at(row)) text += cell.character;
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<ScreenPage> Pages(const std::string& display) {
  return LayOutPages(TokenizeDisplay(display));
}

TEST(LayOutPagesTest, StartsAPageAtEachClearThatFollowsShownText) {
  const struct {
    const char* name;
    std::string display;
    std::vector<std::string> first_rows;  // row 1 of each page
  } cases[] = {
      {"empty file", "", {}},
      {"no clear at all", "one\r\n", {"one"}},
      {"clear as the first line adds no empty page", "@CLS@\r\none\r\n", {"one"}},
      {"two pages", "@CLS@\r\none\r\n@CLS@\r\ntwo\r\n", {"one", "two"}},
      {"clear inside a line", "a@CLS@b", {"a", "b"}},
      {"clear at the very end adds no empty page", "one\r\n@CLS@\r\n", {"one"}},
      {"a line end alone is shown", "\r\n@CLS@x", {"", "x"}},
  };
  for (const auto& c : cases) {
    const std::vector<ScreenPage> pages = Pages(c.display);
    ASSERT_EQ(pages.size(), c.first_rows.size()) << c.name;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(RowText(pages[i], 0), c.first_rows[i]) << c.name << ", page " << i + 1;
    }
  }
}

TEST(LayOutPagesTest, LaysTextOutAsTheScreenDoesButGrowsInsteadOfScrolling) {
  std::string thirty_lines;
  for (int i = 1; i <= 30; ++i) thirty_lines += "line " + std::to_string(i) + "\r\n";
  const std::vector<ScreenPage> long_page = Pages(thirty_lines);
  ASSERT_EQ(long_page.size(), 1u);
  ASSERT_EQ(long_page[0].rows.size(), 30u);  // no empty row for the last line end
  EXPECT_EQ(RowText(long_page[0], 0), "line 1");
  EXPECT_EQ(RowText(long_page[0], 29), "line 30");

  // The 81st x wraps to row 2 and CRLF moves to row 3. The bell takes no cell, so c lands in
  // column 3, and the CR lets X overwrite a.
  const std::vector<ScreenPage> short_page = Pages(std::string(81, 'x') + "\r\nab\x07" "c\rX");
  ASSERT_EQ(short_page[0].rows.size(), 25u);  // a page is a whole screen
  EXPECT_EQ(RowText(short_page[0], 1), "x");  // wrapped after column 80
  EXPECT_EQ(RowText(short_page[0], 2), "Xbc");  // no cell for the bell; CR to column 1
}

TEST(LayOutPagesTest, CellsTakeTheColoursOfTheLastCodeAndClearPaintsThePage) {
  const std::vector<ScreenPage> pages = Pages("@X1F@CLS@\r\nA@X8Cb");
  ASSERT_EQ(pages.size(), 1u);
  const ScreenPage& page = pages[0];
  EXPECT_EQ(page.fill, (PageCell{' ', 15, 1}));
  EXPECT_EQ(page.rows[0][0], (PageCell{'A', 15, 1}));
  EXPECT_EQ(page.rows[0][1], (PageCell{'b', 12 + 16, 0}));
  // Row 25, column 80 was never written, so it still holds what the clear painted.
  EXPECT_EQ(page.rows[24][79], (PageCell{' ', 15, 1}));
}

}  // namespace
}  // namespace viewer
