#include "viewer/screen_pager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/fakes/virtual_screen.h"

namespace viewer {
namespace {

using platform::VirtualScreen;

// Keeps what the cursor's row showed at each key read: the prompt is only
// on the screen while the pager waits.
class PromptRecordingScreen : public VirtualScreen {
 public:
  int ReadKey() override {
    rows_at_key.push_back(RowText(Cursor().row));
    rows_above_at_key.push_back(Cursor().row > 1 ? RowTrimmed(Cursor().row - 1) : "");
    return VirtualScreen::ReadKey();
  }
  std::vector<std::string> rows_at_key;
  std::vector<std::string> rows_above_at_key;
};

std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(FIXTURES_DIR) + "/viewer/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// One screen row worked out by hand: its 80 characters, and one letter
// per cell for its colours (legend in kColorLegend).
struct ExpectedRow {
  std::string text;
  std::string colors;
};

struct Legend {
  char letter;
  int foreground;
  int background;
};
constexpr Legend kColorLegend[] = {
    {'.', 7, 0},        // @X07, the screen's own colours
    {'h', 10, 1},       // @X1A, the header box
    {'w', 15, 1},       // @X1F, the title and the bottom line
    {'n', 7, 5},        // @X57, the network names
    {'c', 10, 0},       // @X0A, conference numbers
    {'y', 6, 0},        // @X06, conference names
    {'m', 12, 0},       // @X8C, "MORE": its blink bit shows steady on a console
};

ExpectedRow Blank() { return {std::string(80, ' '), std::string(80, '.')}; }

// Conference entry of four columns: number, type, blank, name; the gap
// after it takes the name's colour.
void AddEntry(ExpectedRow* row, const std::string& number, char type, const std::string& name,
              bool gap) {
  row->text += number + type + " " + name;
  row->colors += "cccc.." + std::string(13, 'y');
  if (gap) {
    row->text += " ";
    row->colors += "y";
  }
}

ExpectedRow Padded(ExpectedRow row) {
  row.text.resize(80, ' ');
  row.colors.resize(80, '.');
  return row;
}

// The first page of listing.bbs on an 80x25 screen, as the pager leaves
// it when the reader quits at the "@MORE@" of its footer.
std::vector<ExpectedRow> FirstPageByHand() {
  std::vector<ExpectedRow> rows(25, Blank());
  rows[0] = Padded({"\xC9" + Repeat("\xCD", 77) + "\xBB", std::string(79, 'h')});
  rows[1] = Padded({"\xBA" + std::string(19, ' ') + "Sample Board Conference List (By Network)" +
                        std::string(17, ' ') + "\xBA",
                    "h" + std::string(77, 'w') + "h"});
  rows[2] = Padded({"\xC8" + Repeat("\xCD", 77) + "\xBC", std::string(79, 'h')});
  const std::string network = "     LOCALNET      ";
  rows[4] = Padded({Repeat(network + " ", 3) + network, Repeat(std::string(19, 'n') + ".", 3) +
                                                            std::string(19, 'n')});
  ExpectedRow first;
  AddEntry(&first, "   1", ' ', "Main Board   ", true);
  AddEntry(&first, "   7", 'r', "Chat         ", true);
  AddEntry(&first, "  12", ' ', "General      ", true);
  AddEntry(&first, "  20", 'r', "Sysop Only   ", false);
  rows[6] = Padded(first);
  ExpectedRow second;
  AddEntry(&second, "  31", ' ', "Caf\x82 Talk    ", true);
  AddEntry(&second, "2345", 's', "Support      ", true);
  rows[7] = Padded(second);
  // Rows 9 to 20 are single blanks written after the name colour.
  for (int row = 8; row < 20; ++row) rows[static_cast<std::size_t>(row)].colors[0] = 'y';
  rows[20] = {"MORE" + std::string(20, ' ') + "'r' Next to Conf. # = Restricted" +
                  std::string(20, ' ') + "MORE",
              "mmmm" + std::string(72, 'w') + "mmmm"};
  return rows;
}

TEST(ScreenPagerTest, ListingPageMatchesThePageWorkedOutByHandCellByCell) {
  const std::string listing = ReadFixture("listing.bbs");
  ASSERT_FALSE(listing.empty());
  VirtualScreen screen;
  screen.QueueKey('q');
  EXPECT_EQ(ShowOnConsole(TokenizeDisplay(listing), screen), PagerOutcome::kQuit);

  const std::vector<ExpectedRow> expected = FirstPageByHand();
  for (int row = 1; row <= 25; ++row) {
    const ExpectedRow& want = expected[static_cast<std::size_t>(row - 1)];
    ASSERT_EQ(want.text.size(), 80u) << "row " << row;
    ASSERT_EQ(want.colors.size(), 80u) << "row " << row;
    EXPECT_EQ(screen.RowText(row), want.text) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      const char letter = want.colors[static_cast<std::size_t>(column - 1)];
      const auto* legend = std::find_if(std::begin(kColorLegend), std::end(kColorLegend),
                                        [&](const Legend& l) { return l.letter == letter; });
      ASSERT_NE(legend, std::end(kColorLegend)) << "unknown colour letter " << letter;
      const platform::ScreenCell& cell = screen.Cell(row, column);
      EXPECT_EQ(cell.foreground, legend->foreground) << "row " << row << ", column " << column;
      EXPECT_EQ(cell.background, legend->background) << "row " << row << ", column " << column;
    }
  }
  // The footer's 80 characters wrapped to row 22, where the prompt was.
  EXPECT_EQ(screen.Cursor(), (platform::CursorPosition{22, 1}));
}

TEST(ScreenPagerTest, PromptWaitsAtMoreAndTheNextPageReplacesTheFirst) {
  PromptRecordingScreen screen;
  screen.QueueKey(' ');
  EXPECT_EQ(ShowOnConsole(TokenizeDisplay(ReadFixture("listing.bbs")), screen),
            PagerOutcome::kShownToEnd);
  ASSERT_EQ(screen.rows_at_key.size(), 1u);  // the footer's pause; none at the end
  EXPECT_EQ(screen.rows_at_key[0].substr(0, kMorePrompt.size()), kMorePrompt);
  EXPECT_EQ(screen.RowTrimmed(5), "     OTHERNET            OTHERNET            OTHERNET"
                                  "            OTHERNET");
  EXPECT_EQ(screen.RowTrimmed(7), "Broken codes stay: @XZZ @X1 @FOO@ @x1F 100% & <ok>");
  EXPECT_EQ(screen.RowTrimmed(22), "");
}

TEST(ScreenPagerTest, PausesOnlyWhereTheReaderWouldOtherwiseMissText) {
  std::string twenty_four_lines;
  for (int i = 1; i <= 24; ++i) twenty_four_lines += "line " + std::to_string(i) + "\r\n";
  const struct {
    const char* name;
    std::string display;
    std::size_t pauses;
  } cases[] = {
      {"a screenful ends the file", twenty_four_lines, 0},
      {"one more line needs the screen to scroll", twenty_four_lines + "next", 1},
      {"a pause of the file's own comes first", twenty_four_lines + "@MORE@next", 1},
      {"a clear starts a fresh screen", twenty_four_lines + "@CLS@" + twenty_four_lines, 0},
      {"wrapped rows count as rows", std::string(24 * 80, 'x') + "y", 1},
      {"each pause", "@MORE@a@MORE@\r\n", 2},
  };
  for (const auto& c : cases) {
    PromptRecordingScreen screen;
    ShowOnConsole(TokenizeDisplay(c.display), screen);
    EXPECT_EQ(screen.rows_at_key.size(), c.pauses) << c.name;
  }
}

TEST(ScreenPagerTest, ShortTerminalPausesBeforeThePageTopScrollsOffIt) {
  std::string twenty_five_lines;
  std::vector<std::string> all_but_the_last;
  for (int i = 1; i <= 25; ++i) {
    twenty_five_lines += "line " + std::to_string(i) + "\r\n";
    if (i < 25) all_but_the_last.push_back("line " + std::to_string(i));
  }
  const struct {
    int visible_rows;
    std::vector<std::string> lines_above_pauses;  // the last line shown above each prompt
  } cases[] = {
      {20, {"line 19"}},
      {12, {"line 11", "line 22"}},
      {1, all_but_the_last},  // taken as two rows: each line waits
      {25, {"line 24"}},  // the last line end would scroll line 1 off
      {50, {"line 24"}},  // a taller terminal shows the 25-row screen
  };
  for (const auto& c : cases) {
    PromptRecordingScreen screen;
    ShowOnConsole(TokenizeDisplay(twenty_five_lines), screen, c.visible_rows);
    EXPECT_EQ(screen.rows_above_at_key, c.lines_above_pauses) << c.visible_rows << " rows";
  }
}

TEST(ScreenPagerTest, ScreenfulPauseKeepsEveryRowInViewAndQuits) {
  std::string thirty_lines;
  for (int i = 1; i <= 30; ++i) thirty_lines += "line " + std::to_string(i) + "\r\n";
  VirtualScreen screen;
  screen.QueueKey('Q');
  EXPECT_EQ(ShowOnConsole(TokenizeDisplay(thirty_lines), screen), PagerOutcome::kQuit);
  EXPECT_EQ(screen.RowTrimmed(1), "line 1");
  EXPECT_EQ(screen.RowTrimmed(24), "line 24");
  EXPECT_EQ(screen.RowTrimmed(25), "");  // the prompt, erased
}

TEST(ScreenPagerTest, PromptIsCutToTheRoomLeftOnItsRowAndErased) {
  PromptRecordingScreen screen;
  const std::string text(69, 'a');
  ShowOnConsole(TokenizeDisplay(text + "@MORE@b"), screen);
  ASSERT_EQ(screen.rows_at_key.size(), 1u);
  EXPECT_EQ(screen.rows_at_key[0], text + std::string(kMorePrompt.substr(0, 10)) + " ");
  EXPECT_EQ(screen.RowText(1), text + "b" + std::string(10, ' '));
  EXPECT_EQ(screen.Cursor(), (platform::CursorPosition{1, 71}));
}

TEST(ScreenPagerTest, BellRingsWithoutACellAndCarriageReturnGoesBackToColumnOne) {
  VirtualScreen screen;
  ShowOnConsole(TokenizeDisplay("ab\x07" "c\rX"), screen);
  EXPECT_EQ(screen.RowTrimmed(1), "Xbc");
  EXPECT_EQ(screen.bell_count(), 1);
}

}  // namespace
}  // namespace viewer
