/*
 * Checks the HTML page built from display bytes by searching the finished page for expected
 * fragments instead of comparing it whole. The cases cover colour spans and escaping, one labelled
 * <pre> block per screen page with nothing loaded from outside, a title taken from the header box
 * or else the file name, and where each page's rows stop. Html feeds bytes through TokenizeDisplay
 * and then HtmlPage, and Count tallies occurrences of a piece.
 */
#include "viewer/html_page.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

// The default file name appears only where a page has no header box to take the title from.
std::string Html(const std::string& display, std::string_view title = "LIST.BBS") {
  return HtmlPage(TokenizeDisplay(display), title);
}

std::size_t Count(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  // The search restarts one byte past each hit, so overlapping occurrences are counted too.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

TEST(HtmlPageTest, ShowsRunsOfColourAsSpansWithEscapedUnicodeText) {
  const struct {
    const char* name;
    std::string display;
    std::string markup;
  } cases[] = {
      {"colour runs", "@X1Fab@X07c", "<span class=\"f15 b1\">ab</span><span class=\"f7 b0\">c</span>"},
      {"blinking form", "@X8CMORE", "<span class=\"f12 b0 k\">MORE</span>"},
      {"markup characters escaped", "<b>&\"", "<span class=\"f7 b0\">&lt;b&gt;&amp;&quot;</span>"},
      {"box characters as Unicode", "\xC9\xCD\xBB",
       "<span class=\"f7 b0\">\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97</span>"},
      {"a blank joins the run of its background", "@X1Fa@X14 @X1Fb",
       "<span class=\"f15 b1\">a b</span>"},
      {"broken codes are text", "@XZZ@X1", "<span class=\"f7 b0\">@XZZ@X1</span>"},
      {"trailing blanks of the page colour are left out", "@X07a   \r\n",
       "<pre class=\"page b0\"><span class=\"f7 b0\">a</span></pre>"},
  };
  for (const auto& c : cases) {
    // On failure the whole page is printed after the case name.
    EXPECT_NE(Html(c.display).find(c.markup), std::string::npos) << c.name << "\n" << Html(c.display);
  }
}

TEST(HtmlPageTest, WritesOneBlockPerPageAndNothingFromOutside) {
  // Three clears yield exactly three blocks: the leading clear leaves no empty page before it, and
  // the pause starts no page of its own.
  const std::string html = Html("@CLS@\r\none\r\n@MORE@\r\n@CLS@\r\ntwo\r\n@CLS@\r\nthree");
  EXPECT_EQ(Count(html, "<pre class=\"page"), 3u);
  EXPECT_EQ(Count(html, "</pre>"), 3u);
  // Each marker here would make the page load or link something outside itself.
  for (std::string_view outside : {"<script", "<link", "<img", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  // Sixteen colours each way.
  EXPECT_NE(html.find(".f15{color:#ffffff}"), std::string::npos);
  EXPECT_NE(html.find(".b1{background-color:#0000aa}"), std::string::npos);
}

TEST(HtmlPageTest, TitleIsTheHeaderBoxTextOrElseTheFileName) {
  // Spelled out: GCC 12 warns about `"literal" + std::string(...)` in an
  // optimised build.
  const std::string top = "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n";
  // The title cases use a file name holding 0xFF, '<' and a newline. The two unprintable bytes
  // must become "?" and '<' must be escaped, giving "a?&lt;b?". Byte 0x82 in the box is code page
  // 437 e-acute, expected as UTF-8 C3 A9.
  const std::string bottom = "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n";
  const struct {
    const char* name;
    std::string display;
    std::string title;
  } cases[] = {
      {"the box's text, trimmed and escaped", "@CLS@\r\n@X1A" + top +
           "\xBA@X1F Caf\x82 <&> @X1A\xBA\r\n" + bottom + "text\r\n",
       "<title>Caf\xC3\xA9 &lt;&amp;&gt;</title>"},
      {"rows of the box joined, empty ones left out", "  " + top + "  \xBA One      \xBA\r\n"
           "  \xBA          \xBA\r\n  \xBA Two      \xBA\r\n  " + bottom,
       "<title>One Two</title>"},
      {"no box: the file name, printable ASCII only", "plain text\r\n",
       "<title>a?&lt;b?</title>"},
      {"a box below the first text is not the header", "text\r\n" + top + "\xBA X \xBA\r\n",
       "<title>a?&lt;b?</title>"},
      {"an empty box: the file name", top + "\xBA          \xBA\r\n" + bottom,
       "<title>a?&lt;b?</title>"},
  };
  for (const auto& c : cases) {
    // Failure output is cut to the page's first 300 bytes, where the title sits.
    EXPECT_NE(Html(c.display, "a\xFF<b\n").find(c.title), std::string::npos)
        << c.name << "\n" << Html(c.display, "a\xFF<b\n").substr(0, 300);
  }
}

TEST(HtmlPageTest, LabelsEachPageAndScalesToTheWindow) {
  // Two clears after the first text give three pages, so each label reads "of 3".
  const std::string html = Html("one\r\n@CLS@two\r\n@CLS@three");
  EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />"),
            std::string::npos);
  for (std::string_view label : {"page 1 of 3", "page 2 of 3", "page 3 of 3"}) {
    const std::size_t at = html.find(std::string("<p class=\"label\">") + std::string(label) + "</p>");
    EXPECT_NE(at, std::string::npos) << label;
  }
  // Each label must come before the text of its own page.
  EXPECT_LT(html.find("page 1 of 3"), html.find("one"));
  EXPECT_LT(html.find("page 3 of 3"), html.find("three"));
}

TEST(HtmlPageTest, EndsEachPageAtItsLastRowThatShowsAnything) {
  const struct {
    const char* name;
    std::string display;
    std::string page;
  } cases[] = {
      {"empty rows after the text", "a\r\nb\r\n\r\n\r\n",
       "<span class=\"f7 b0\">a</span>\n<span class=\"f7 b0\">b</span></pre>"},
      {"an empty row between texts stays", "a\r\n\r\nb",
       "<span class=\"f7 b0\">a</span>\n\n<span class=\"f7 b0\">b</span></pre>"},
      {"a row of coloured blanks shows", "a\r\n@X17  @X07\r\n\r\n",
       "<span class=\"f7 b0\">a</span>\n<span class=\"f7 b1\">  </span></pre>"},
      {"blanks of the page's own colour do not", "@X17@CLS@\r\na\r\n   \r\n",
       "<pre class=\"page b1\"><span class=\"f7 b1\">a</span></pre>"},
      {"an empty page keeps one row", "@CLS@\r\n\r\n@CLS@x", "<pre class=\"page b0\"></pre>"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Html(c.display).find(c.page), std::string::npos) << c.name << "\n" << Html(c.display);
  }
}

}  // namespace
}  // namespace viewer
