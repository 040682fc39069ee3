#include "viewer/html_page.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

std::string Html(const std::string& display, std::string_view title = "LIST.BBS") {
  return HtmlPage(TokenizeDisplay(display), title);
}

std::size_t Count(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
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
       "<pre class=\"page b0\"><span class=\"f7 b0\">a</span>\n"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(Html(c.display).find(c.markup), std::string::npos) << c.name << "\n" << Html(c.display);
  }
}

TEST(HtmlPageTest, WritesOneBlockPerPageAndNothingFromOutside) {
  const std::string html = Html("@CLS@\r\none\r\n@MORE@\r\n@CLS@\r\ntwo\r\n@CLS@\r\nthree");
  EXPECT_EQ(Count(html, "<pre class=\"page"), 3u);
  EXPECT_EQ(Count(html, "</pre>"), 3u);
  for (std::string_view outside : {"<script", "<link", "<img", "src=", "href=", "url(", "@import"}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
  // Sixteen colours each way.
  EXPECT_NE(html.find(".f15{color:#ffffff}"), std::string::npos);
  EXPECT_NE(html.find(".b1{background-color:#0000aa}"), std::string::npos);
}

TEST(HtmlPageTest, TitleKeepsPrintableAsciiOnly) {
  EXPECT_NE(Html("x", "a\xFF<b\n").find("<title>a?&lt;b?</title>"), std::string::npos);
}

}  // namespace
}  // namespace viewer
