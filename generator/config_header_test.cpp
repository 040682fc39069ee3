/*
 * Tests ReadConfigHeader against an in-memory TMARK.CFG on a recording platform. They check which
 * line becomes the board name and what a header of fewer than three lines puts on the screen.
 */
#include "generator/config_header.h"

#include <gtest/gtest.h>

#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "platform/fakes/recording_platform.h"

namespace generator {
namespace {

TEST(ReadConfigHeaderTest, BoardNameIsTheFirstNonCommentLineAsTyped) {
  platform::RecordingPlatform rec;
  GeneratorRun run(rec.platform);
  // Both comment lines are skipped and the name keeps its spaces. r2 and r3 fill the reserved
  // lines, and sort=a is never read, so bottom_line keeps its default.
  rec.fake.files.SetFile("TMARK.CFG",
                         "; my board\r\n;\r\n  The Tide Pool bbs \r\n;x\r\nr2\r\nr3\r\nsort=a\r\n");
  ReadConfigHeader(run);
  EXPECT_EQ(run.config.board_name, "  The Tide Pool bbs ");
  EXPECT_EQ(run.config.list_title, "  The Tide Pool bbs  Conference List (By Network)");
  EXPECT_EQ(run.config.bottom_line, GeneratorConfig{}.bottom_line);
  EXPECT_EQ(rec.fake.files.open_files(), 0);
  EXPECT_EQ(rec.console.log(), "");
}

TEST(ReadConfigHeaderTest, EmptyLinesCountAsHeaderLines) {
  platform::RecordingPlatform rec;
  GeneratorRun run(rec.platform);
  // Three empty lines complete the header, so the name is empty and the title begins with the
  // suffix's leading space.
  rec.fake.files.SetFile("TMARK.CFG", "\n\n\n");
  ReadConfigHeader(run);
  EXPECT_EQ(run.config.board_name, "");
  EXPECT_EQ(run.config.list_title, " Conference List (By Network)");
}

TEST(ReadConfigHeaderTest, ShortHeaderEchoesTheLastLineReadAtTheTopOfTheScreen) {
  struct Case {
    std::string file;
    std::string echo;
  };
  // Each file ends before a third non-comment line is found. The echo is the last line read,
  // whether or not it is a comment, and it is empty for an empty file.
  const Case cases[] = {
      {"Board\r\nline two\r\n", "line two"},
      {"Board\nline two", "line two"},
      {"Board\r\n; a comment\r\n", "; a comment"},
      {";only\r\n;comments\r\n", ";comments"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    platform::RecordingPlatform rec;
    GeneratorRun run(rec.platform);
    rec.fake.files.SetFile("TMARK.CFG", c.file);
    // Clearing first puts the cursor at the top, so the echo lands on row 1; the log records this
    // as {clear}.
    rec.console.Clear();
    int exit_code = -1;
    try {
      ReadConfigHeader(run);
    } catch (const GeneratorStop& stop) {
      exit_code = stop.exit_code;
    }
    EXPECT_EQ(exit_code, kExitConfigError);
    EXPECT_EQ(rec.fake.files.open_files(), 0);
    EXPECT_EQ(rec.console.log(),
              "{clear}" + c.echo +
                  "\n\n{15/4}Invalid Entry in Configuration File\nCorrect and Re-Run....\n{7/0}");

    // Row 2 is the empty line before the colour change. The red bars end with their text, at 35
    // and 22 characters, and row 1 keeps a black background.
    const platform::VirtualScreen& s = rec.fake.screen;
    EXPECT_EQ(s.RowTrimmed(1), c.echo);
    EXPECT_EQ(s.RowTrimmed(2), "");
    EXPECT_EQ(s.RowTrimmed(3), "Invalid Entry in Configuration File");
    EXPECT_EQ(s.RowTrimmed(4), "Correct and Re-Run....");
    EXPECT_EQ(s.Cell(3, 1).background, platform::kRed);
    EXPECT_EQ(s.Cell(3, 35).foreground, platform::kBrightWhite);
    EXPECT_EQ(s.Cell(4, 22).background, platform::kRed);
    EXPECT_EQ(s.Cell(4, 23).background, platform::kBlack);
    EXPECT_EQ(s.Cell(1, 1).background, platform::kBlack);
  }
}

}  // namespace
}  // namespace generator
