/*
 * Checks the wording, quoting, control-character handling and cutting of the stop line, and how
 * StopForSystemFailure paints it and throws, on a virtual screen.
 */
#include "generator/system_failure.h"

#include <gtest/gtest.h>

#include "generator/exit_codes.h"
#include "generator/generator_stop.h"
#include "generator/screen_layout.h"
#include "platform/fakes/virtual_screen.h"

namespace generator {
namespace {

// The detail text never reaches the line; only the status code decides the wording.
platform::Status Failure(platform::StatusCode code) { return {code, "detail"}; }

TEST(SystemFailureLineTest, NamesTheFailureAndTheQuotedFile) {
  using platform::StatusCode;
  EXPECT_EQ(SystemFailureLine(Failure(StatusCode::kFileNotFound), "C:\\BOARD\\CONFS"),
            "File not found: \"C:\\BOARD\\CONFS\"");
  EXPECT_EQ(SystemFailureLine(Failure(StatusCode::kDiskFull), "TEMP"), "Disk full: \"TEMP\"");
  EXPECT_EQ(SystemFailureLine(Failure(StatusCode::kBadFileName), ""), "Bad file name: \"\"");
  EXPECT_EQ(SystemFailureLine(Failure(StatusCode::kPathNotFound), " X "),
            "Path not found: \" X \"");
  EXPECT_EQ(SystemFailureLine(Failure(StatusCode::kOther), "TMARKSRT CONFSEQ"),
            "Illegal function call: \"TMARKSRT CONFSEQ\"");
}

TEST(SystemFailureLineTest, ControlCharactersAndLongNamesAreShownSafely) {
  const platform::Status status = Failure(platform::StatusCode::kFileNotFound);
  // ESC, CR, BEL and DEL each become "?", while a byte above 127 is kept as it is.
  EXPECT_EQ(SystemFailureLine(status, "A\x1b[2J\r\x07\x7f" "B\x82"), "File not found: \"A?[2J???B\x82\"");

  const std::string line = SystemFailureLine(status, std::string(200, 'N'));
  EXPECT_EQ(line.size(), kStopLineWidth);
  EXPECT_EQ(line.substr(line.size() - 4), "...\"");
  EXPECT_EQ(line.substr(0, 20), "File not found: \"NNN");

  // The 17 bytes before the name plus the closing quote leave the width minus 18 for the name, so
  // this name just fits uncut.
  const std::string fits(kStopLineWidth - 18, 'N');
  EXPECT_EQ(SystemFailureLine(status, fits), "File not found: \"" + fits + "\"");
}

TEST(StopForSystemFailureTest, EndsTheProgressLineAndShowsARedBar) {
  platform::VirtualScreen screen;
  screen.MoveTo(16, 1);
  screen.Print("Extracting Conference Names   : ");
  try {
    StopForSystemFailure(screen, Failure(platform::StatusCode::kDiskFull), "TEMP");
    FAIL() << "no stop";
  } catch (const GeneratorStop& stop) {
    EXPECT_EQ(stop.exit_code, kExitSystemFailure);
  }
  EXPECT_EQ(screen.RowTrimmed(17), "Disk full: \"TEMP\"");
  EXPECT_EQ(screen.Cell(17, 1).foreground, platform::kBrightWhite);
  // The red bar covers only the 17 cells of the text; cell 18 is back on black.
  EXPECT_EQ(screen.Cell(17, 17).background, platform::kRed);
  EXPECT_EQ(screen.Cell(17, 18).background, platform::kBlack);
  // The cursor ends at the start of the next row, with light grey restored for later output.
  EXPECT_EQ(screen.Cursor(), (platform::CursorPosition{18, 1}));
  EXPECT_EQ(screen.foreground(), platform::kLightGrey);

  // At the start of a row no empty line is added.
  platform::VirtualScreen top;
  EXPECT_THROW(StopForSystemFailure(top, Failure(platform::StatusCode::kOther), "X"), GeneratorStop);
  EXPECT_EQ(top.RowTrimmed(1), "Illegal function call: \"X\"");
}

}  // namespace
}  // namespace generator
