/*
 * Checks TokenizeDisplay against tables of input bytes and the exact event list each must yield.
 * One table covers recognised codes, line ends and text. The other covers unknown or broken codes,
 * which must come back unchanged as text. PrintTo makes a mismatched list readable in the failure
 * message.
 */
#include "viewer/display_codes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace viewer {

// Readable failures: "Text(ab) Color(15,1) LineEnd".
void PrintTo(const DisplayEvent& event, std::ostream* out) {
  // gtest finds PrintTo by argument-dependent lookup, so it has to stay in namespace viewer beside
  // DisplayEvent.
  switch (event.kind) {
    case DisplayEventKind::kText: *out << "Text(" << event.text << ")"; break;
    case DisplayEventKind::kLineEnd: *out << "LineEnd"; break;
    case DisplayEventKind::kCarriageReturn: *out << "CarriageReturn"; break;
    case DisplayEventKind::kColor:
      *out << "Color(" << event.foreground << "," << event.background << ")";
      break;
    case DisplayEventKind::kClearScreen: *out << "ClearScreen"; break;
    case DisplayEventKind::kMore: *out << "More"; break;
  }
}

namespace {

using E = DisplayEvent;

// Expected Text events hold views into string literals; DisplayEvent's == compares string_view
// contents, so they still match views into `bytes`.
struct TokenCase {
  const char* name;
  std::string bytes;
  std::vector<DisplayEvent> events;
};

TEST(TokenizeDisplayTest, ReadsCodesLineEndsAndText) {
  // Worked colours: in "@X8C" the background digit 8 carries the blink bit, so the background is 0
  // and foreground 12 becomes its blinking form 28; "@XF9" keeps background 7 and gives foreground
  // 9+16=25. "@CLS@\n\nx" shows a clear swallowing only the first line end.
  const TokenCase cases[] = {
      {"empty file", "", {}},
      {"plain line", "Hello\r\n", {E::Text("Hello"), E::LineEnd()}},
      {"bare LF and no final line end", "a\nb", {E::Text("a"), E::LineEnd(), E::Text("b")}},
      {"lone CR returns to column 1", "ab\rc", {E::Text("ab"), E::CarriageReturn(), E::Text("c")}},
      {"colour code between texts", "x@X1Fy", {E::Text("x"), E::Color(15, 1), E::Text("y")}},
      {"default reset code", "@X07", {E::Color(7, 0)}},
      {"blink bit of the background digit", "@X8C", {E::Color(12 + 16, 0)}},
      {"bright background digit keeps its colour", "@XF9", {E::Color(9 + 16, 7)}},
      {"codes back to back", "@X1A@X57", {E::Color(10, 1), E::Color(7, 5)}},
      {"clear takes the line end after it", "@CLS@\r\nTop\r\n",
       {E::ClearScreen(), E::Text("Top"), E::LineEnd()}},
      {"clear takes only one line end", "@CLS@\n\nx",
       {E::ClearScreen(), E::LineEnd(), E::Text("x")}},
      {"clear inside a line", "a@CLS@b", {E::Text("a"), E::ClearScreen(), E::Text("b")}},
      {"more keeps its line end", "end@X07@MORE@\r\n",
       {E::Text("end"), E::Color(7, 0), E::More(), E::LineEnd()}},
      {"Ctrl-Z ends the file", "ab\x1A@CLS@junk", {E::Text("ab")}},
      {"box bytes are text", "\xC9\xCD\xBB", {E::Text("\xC9\xCD\xBB")}},
  };
  // EXPECT rather than ASSERT, so every case runs and each failure names its case.
  for (const TokenCase& c : cases) {
    EXPECT_EQ(TokenizeDisplay(c.bytes), c.events) << c.name;
  }
}

TEST(TokenizeDisplayTest, ShowsUnknownAndBrokenCodesAsText) {
  // "@@X1F!" shows that an '@' starting no code is emitted alone and scanning resumes at the next
  // '@'. "@XZ@X07a" shows a broken code's text stops right before a good code.
  const TokenCase cases[] = {
      {"digits that are not hexadecimal", "@XZZ", {E::Text("@XZZ")}},
      {"one good digit", "@X1G", {E::Text("@X1G")}},
      {"lower-case digits", "@X1f", {E::Text("@X1f")}},
      {"lower-case code letter", "@x1F", {E::Text("@x1F")}},
      {"cut short by the end of the file", "@X1", {E::Text("@X1")}},
      {"cut short by a line end", "@X1\r\n", {E::Text("@X1"), E::LineEnd()}},
      {"unknown word code", "@FOO@", {E::Text("@FOO@")}},
      {"clear without its closing at sign", "@CLS", {E::Text("@CLS")}},
      {"lower-case clear", "@cls@", {E::Text("@cls@")}},
      {"lone at sign then a code", "@@X1F!", {E::Text("@"), E::Color(15, 1), E::Text("!")}},
      {"broken code then a good one", "@XZ@X07a",
       {E::Text("@XZ"), E::Color(7, 0), E::Text("a")}},
  };
  for (const TokenCase& c : cases) {
    EXPECT_EQ(TokenizeDisplay(c.bytes), c.events) << c.name;
  }
}

}  // namespace
}  // namespace viewer
