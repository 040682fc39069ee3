/*
 * Checks PlainText on tokenized display bytes: codes vanish, text, blank lines and broken codes
 * stay, and box characters become Unicode.
 */
#include "viewer/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace viewer {
namespace {

TEST(PlainTextTest, TakesCodesOutAndKeepsEverythingElse) {
  const struct {
    const char* name;
    std::string display;
    std::string plain;
  } cases[] = {
      {"colours go, text stays", "@X1FBoard@X07 name\r\n", "Board name\n"},
      {"a clear on its own line leaves no line", "@CLS@\r\nTop\r\n", "Top\n"},
      {"a pause leaves nothing", "MORE@X07@MORE@\r\n@CLS@\r\nNext\r\n", "MORE\nNext\n"},
      {"box characters become their Unicode forms", "\xC9\xCD\xBB\r\n",
       "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n"},
      {"broken codes stay as text", "@XZZ @X1 @FOO@\r\n", "@XZZ @X1 @FOO@\n"},
      {"blank lines stay", " \r\n\r\n", " \n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlainText(TokenizeDisplay(c.display)), c.plain) << c.name;
  }
}

}  // namespace
}  // namespace viewer
