/*
 * Tests ValidateConfig on a recording fake platform that logs console output with colour and
 * cursor marks and keeps a virtual screen. Most tests go through Validate, which writes TMARK.CFG
 * into the fake file system, puts the cursor on the first progress row, runs ReadConfigHeader and
 * then ValidateConfig as the driver does, and turns a GeneratorStop into its exit code. The checks
 * cover the run's configuration and tables, the contents of TEMPHOLD and whether it stays open,
 * the logged text after the stage label, and the colours of screen cells. Tests that need a second
 * run, or that call ValidateConfig alone, build their own RecordingPlatform and GeneratorRun so
 * that no file or screen state carries over from the fixture.
 */
#include "generator/config_validation.h"

#include <gtest/gtest.h>

#include <optional>

#include "generator/config_header.h"
#include "generator/config_keywords.h"
#include "generator/config_tables.h"
#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "generator/test_text.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/recording_platform.h"

namespace generator {
namespace {

// The label is 32 characters, so the echoed line or the status after it starts at column 33, the
// first column the colour checks look at.
constexpr std::string_view kLabel = "Validating Configuration File : ";
// Validation begins on this row in a real run; the driver test expects the validation label on row
// 16.
constexpr int kProgressRow = 16;

class ValidateConfigTest : public testing::Test {
 protected:
  // Runs the stage as the driver does, from the first progress row; the
  // exit code when it stops.
  std::optional<int> Validate(const std::string& config_text) { return Validate(config_text, run); }
  // The same on `target`, a run over a file system wrapped round rec's.
  std::optional<int> Validate(const std::string& config_text, GeneratorRun& target) {
    // The file is replaced on each call, so a test can validate a second text against the same
    // fake.
    rec.fake.files.SetFile("TMARK.CFG", config_text);
    // Row numbers in the checks then match the rows a full run would use.
    rec.console.MoveTo(kProgressRow, 1);
    // GeneratorStop is how a stage ends the run; its exit_code is what the driver would return.
    // std::nullopt means the stage finished without a stop.
    try {
      ReadConfigHeader(target);
      ValidateConfig(target);
    } catch (const GeneratorStop& stop) {
      return stop.exit_code;
    }
    return std::nullopt;
  }

  // The log from the start of the stage's kLabel on.
  std::string StageLog() const {
    // Whatever was logged before the label, such as the fixture's cursor move, is cut off, so the
    // checks compare only the stage's own output.
    const std::string& log = rec.console.log();
    return log.substr(log.find(kLabel));
  }

  platform::VirtualScreen& screen() { return rec.fake.screen; }

  // Checks that `text` is shown as a bar of exactly its length. For "'OUTPUT=' Entry Missing!" (24
  // characters), columns 1 to 24 must be bright white on red and column 25 must have a black
  // background.
  void ExpectRedBar(int row, std::string_view text) {
    // RowTrimmed drops trailing blanks, so the expected text is trimmed the same way. For an
    // all-blank text, npos + 1 wraps to 0 and the whole string is erased.
    EXPECT_EQ(screen().RowTrimmed(row), std::string(text).erase(text.find_last_not_of(' ') + 1))
        << "row " << row;
    // Trailing blanks in `text` are part of the bar, so their cells are checked for colour even
    // though the row's text comparison ignores them.
    for (std::size_t i = 0; i < text.size(); ++i) {
      const platform::ScreenCell& cell = screen().Cell(row, static_cast<int>(i) + 1);
      EXPECT_EQ(cell.foreground, platform::kBrightWhite) << "row " << row << " column " << i + 1;
      EXPECT_EQ(cell.background, platform::kRed) << "row " << row << " column " << i + 1;
    }
    EXPECT_EQ(screen().Cell(row, static_cast<int>(text.size()) + 1).background, platform::kBlack);
  }

  // rec is declared before run because members are built in declaration order and run is bound to
  // rec.platform.
  platform::RecordingPlatform rec;
  GeneratorRun run{rec.platform};
};

TEST_F(ValidateConfigTest, MinimalFileValidatesWithDefaultsAndAnEmptyTemphold) {
  EXPECT_EQ(Validate(ConfigText(RequiredKeys())), std::nullopt);

  // The status goes on the same row as the label, and the cursor then moves to column 1 of the
  // next row.
  EXPECT_EQ(screen().RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
  EXPECT_EQ(screen().Cursor(), (platform::CursorPosition{kProgressRow + 1, 1}));
  // TEMPHOLD is created even when there are no CONF= lines. It is the one file left open, so later
  // stages can write to run.temphold.
  EXPECT_EQ(rec.fake.files.FileContents("TEMPHOLD"), "");
  EXPECT_NE(run.temphold, nullptr);
  EXPECT_EQ(rec.fake.files.open_files(), 1);  // TEMPHOLD stays open

  // The default bottom line is taken from a default-constructed GeneratorConfig rather than
  // written out here.
  const GeneratorConfig defaults;
  EXPECT_EQ(run.config.sort_order, SortOrder::kByName);
  EXPECT_EQ(run.config.number_side, NumberSide::kLeft);
  EXPECT_EQ(run.config.input_file, "CONFS.DAT");
  EXPECT_EQ(run.config.output_file, "LIST.TXT");
  EXPECT_EQ(run.config.bottom_line, defaults.bottom_line);
  EXPECT_EQ(run.config.columns, 0);
  EXPECT_FALSE(run.config.separate_files);
  EXPECT_EQ(run.config.color_conf_name, "@X06");
  EXPECT_EQ(run.networks.network_count(), 0u);
  EXPECT_EQ(run.ranges.range_count(), 0u);
  EXPECT_EQ(run.conference_line_count, 0);
}

TEST_F(ValidateConfigTest, ConfLinesGoToTempholdInFileOrder) {
  std::vector<std::string> lines = RequiredKeys();
  lines.push_back("CONF=ABC:MAIN BOARD:0:P");
  lines.push_back("NDESC=ABC:FIDO");
  lines.push_back("conf=xyz:chat:17:r");
  EXPECT_EQ(Validate(ConfigText(lines)), std::nullopt);
  // Each CONF= line is upper-cased and written as code, '-' and name padded to 78 characters, then
  // 8 characters holding a blank, the type and the number right-aligned in 6. For
  // "conf=xyz:chat:17:r" that is "XYZ-CHAT", 70 blanks, then " R    17". Type P shows as a blank.
  // The NDESC= line adds nothing to TEMPHOLD.
  EXPECT_EQ(rec.fake.files.FileContents("TEMPHOLD"),
            "ABC-MAIN BOARD" + std::string(64, ' ') + "       0\r\n" +
                "XYZ-CHAT" + std::string(70, ' ') + " R    17\r\n");
  // Only CONF= lines are counted: 2 from the 3 keyword lines added here.
  EXPECT_EQ(run.conference_line_count, 2);
}

TEST_F(ValidateConfigTest, LfOnlyFileReadsTheSameAsCrLf) {
  std::vector<std::string> lines = RequiredKeys();
  lines.push_back("CONF=ABC:MAIN BOARD:0:P");
  lines.push_back("NDESC=ABC:FIDO");
  lines.push_back("NETCONF=ABC:1:9:R");
  lines.push_back("COLUMNS=3");

  ASSERT_EQ(Validate(ConfigText(lines, "\n")), std::nullopt);
  // The LF-only results are copied out before the second run is built, so both can be compared.
  const GeneratorConfig lf_config = run.config;
  const auto lf_temphold = rec.fake.files.FileContents("TEMPHOLD");

  platform::RecordingPlatform crlf_rec;
  GeneratorRun crlf_run(crlf_rec.platform);
  crlf_rec.fake.files.SetFile("TMARK.CFG", ConfigText(lines, "\r\n"));
  // The CRLF run calls ValidateConfig alone, with no header read and no cursor move. Only the
  // configuration, the tables and TEMPHOLD are compared, not the screen.
  ValidateConfig(crlf_run);

  EXPECT_EQ(lf_config.output_file, crlf_run.config.output_file);
  EXPECT_EQ(lf_config.input_file, "CONFS.DAT");
  EXPECT_EQ(lf_config.columns, 3);
  // The NDESC= and NETCONF= lines were parsed even though their lines end in a bare LF.
  EXPECT_EQ(run.networks.entries[0].description, "FIDO");
  EXPECT_EQ(run.ranges.entries[0].type, "R");
  EXPECT_EQ(lf_temphold, crlf_rec.fake.files.FileContents("TEMPHOLD"));
}

TEST_F(ValidateConfigTest, LastLineWithoutLineEndIsRead) {
  std::string text = ConfigText({"SORT=A", "NUMCOL=LEFT", "INPUT=X"});
  // If this unterminated line were dropped, the keys left would be those of
  // MissingKeyIsReportedAfterComplete, and the stage would stop with 'OUTPUT=' Entry Missing!.
  text += "OUTPUT=LIST.TXT";
  EXPECT_EQ(Validate(text), std::nullopt);
  EXPECT_EQ(run.config.output_file, "LIST.TXT");
}

TEST_F(ValidateConfigTest, CtrlZMarkEndsTheFile) {
  std::string text = ConfigText(RequiredKeys());
  // If the character 0x1A were read as a keyword line it would be an invalid entry. "COMPLETE"
  // shows that it ended the file instead.
  text += "\x1a";
  EXPECT_EQ(Validate(text), std::nullopt);
  EXPECT_EQ(screen().RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
}

// Every row of the error table: the echo after the kLabel, the empty line
// before or after the change to bright white on red, the message bars.
TEST_F(ValidateConfigTest, EachErrorEchoesTheLineAndShowsItsMessage) {
  using K = ConfigErrorKind;
  struct Case {
    std::string line;
    ConfigErrorKind kind;
    std::string empty_line_and_messages;  // the log after the echo's line end
  };
  // In the log, {15/4} is the change to bright white on red and {7/0} the change back to light
  // grey on black. Here the empty line comes before the colour change.
  const std::string invalid_entry =
      "\n{15/4}Invalid Entry in Configuration File\nCorrect and Re-Run....\n{7/0}";
  // For some kinds the empty line comes before the colour change, for others after it, and
  // kInvalidColumns and the later kinds have none. The screen checks below find the first message
  // row from ConfigErrorTextFor either way.
  const Case cases[] = {
      {"FOO=1", K::kInvalidEntry, invalid_entry},
      {"", K::kInvalidEntry, invalid_entry},
      {";a comment", K::kInvalidEntry, invalid_entry},
      {"sort=x", K::kInvalidEntry, invalid_entry},
      {"NDESC=ABC:X", K::kEntryTooLong, "\n{15/4} Entry too long!!...... \n{7/0}"},
      {"NDESC=ABC", K::kEntryTooLong, "\n{15/4} Entry too long!!...... \n{7/0}"},
      {"NETCONF=ABC:10:5:P", K::kInvalidRange, "{15/4}\n Invalid Entry !!...... \n{7/0}"},
      {"CONF=ABC:AB:0:P", K::kInvalidRange, "{15/4}\n Invalid Entry !!...... \n{7/0}"},
      {"COLUMNS=2", K::kInvalidColumns,
       "{15/4} Invalid Columns! Only 1, 3 or 4 is Valid \n{7/0}"},
      {"BLINE=" + std::string(71, 'B'), K::kBottomLineTooLong,
       "{15/4} Too Long! Maximum = 70 Characters \n{7/0}"},
      {"NETLINE=" + std::string(79, 'L'), K::kNetLineTooLong,
       "{15/4} Too Long! Maximum = 78 Characters \n{7/0}"},
      {"XCNF=@X1G", K::kInvalidColorCode, "{15/4} Invalid Color Codes... \n{7/0}"},
      {"NUMCOL=CENTER", K::kInvalidNumberSide, "{15/4} Valid Entries = LEFT or RIGHT \n{7/0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case gets a fresh platform, so the TEMPHOLD file and the screen from an earlier case
    // cannot affect it.
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    // The bad line sits between two good ones. The stop at that line must come before the
    // missing-key checks, because INPUT= and OUTPUT= are absent.
    fresh.fake.files.SetFile("TMARK.CFG", ConfigText({"SORT=A", c.line, "NUMCOL=LEFT"}));
    fresh.console.MoveTo(kProgressRow, 1);
    // The value stays -1 if no stop happens, so the exit-code check fails.
    int exit_code = -1;
    try {
      ValidateConfig(fresh_run);
    } catch (const GeneratorStop& stop) {
      exit_code = stop.exit_code;
    }
    EXPECT_EQ(exit_code, kExitConfigError);

    const std::string echo = UpperCaseAscii(c.line);
    const std::string& log = fresh.console.log();
    // The log after the label must be the echo, one line end, and then the case's tail, with
    // nothing in between.
    const std::string expected_tail = std::string(kLabel) + echo + "\n" + c.empty_line_and_messages;
    EXPECT_EQ(log.substr(log.find(kLabel)), expected_tail);

    // On the screen: kLabel and echo from row 16 on (a long echo wraps),
    // then the message bars, the first one after the empty line if any.
    const platform::VirtualScreen& s = fresh.fake.screen;
    // The label and echo fill row 16 first. At most 80 characters fit there, and anything more
    // wraps onto the following rows.
    const std::string shown = std::string(kLabel) + echo;
    std::string first_row = shown.substr(0, 80);
    first_row.erase(first_row.find_last_not_of(' ') + 1);
    EXPECT_EQ(s.RowTrimmed(kProgressRow), first_row);
    // The echo keeps the normal colours. For the empty-line case, shown is only the 32-character
    // label, so this loop checks nothing.
    for (int column = 33; column <= static_cast<int>(std::min<std::size_t>(shown.size(), 80));
         ++column) {
      EXPECT_EQ(s.Cell(kProgressRow, column).foreground, platform::kLightGrey);
      EXPECT_EQ(s.Cell(kProgressRow, column).background, platform::kBlack);
    }
    // For BLINE= with 71 B's, shown is 32 + 6 + 71 = 109 characters, so row 16 holds 80 of them,
    // 29 wrap to row 17, and the next row is 16 + 1 + 1 = 18. For "FOO=1" it is 16 + 0 + 1 = 17.
    const int row_after_echo = kProgressRow + static_cast<int>(shown.size() / 80) + 1;
    const ConfigErrorText text = ConfigErrorTextFor(c.kind);
    // When an empty line is printed, the first message bar comes one row lower.
    const int first_message_row =
        row_after_echo + (text.empty_line == EmptyLine::kNone ? 0 : 1);
    if (text.empty_line != EmptyLine::kNone) {
      EXPECT_EQ(s.RowTrimmed(row_after_echo), "");
      EXPECT_EQ(s.Cell(row_after_echo, 1).background, platform::kBlack);
    }
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
      const int row = first_message_row + static_cast<int>(i);
      const std::string& message = text.lines[i];
      // Only a prefix is compared because the row goes on past the bar. The cell after the bar is
      // checked separately below.
      EXPECT_EQ(s.RowText(row).substr(0, message.size()), message) << "row " << row;
      for (std::size_t col = 1; col <= message.size(); ++col) {
        EXPECT_EQ(s.Cell(row, static_cast<int>(col)).foreground, platform::kBrightWhite);
        EXPECT_EQ(s.Cell(row, static_cast<int>(col)).background, platform::kRed);
      }
      EXPECT_EQ(s.Cell(row, static_cast<int>(message.size()) + 1).background, platform::kBlack);
    }
    // After the stop, the colours are back to light grey on black and the cursor is at column 1 of
    // the row after the last bar.
    EXPECT_EQ(s.foreground(), platform::kLightGrey);
    EXPECT_EQ(s.background(), platform::kBlack);
    EXPECT_EQ(s.Cursor(), (platform::CursorPosition{
                              first_message_row + static_cast<int>(text.lines.size()), 1}));
  }
}

TEST_F(ValidateConfigTest, TablesBeyondCapacityStopWithTheirOwnMessage) {
  std::vector<std::string> networks = RequiredKeys();
  // The loop runs kMaxNetworks + 1 times, one more than the table holds. The echo shows the NDESC=
  // line that overflowed it, and no empty line comes before the bar.
  for (std::size_t i = 0; i <= kMaxNetworks; ++i) networks.push_back("NDESC=ABC:NET");
  EXPECT_EQ(Validate(ConfigText(networks)), kExitConfigError);
  EXPECT_EQ(StageLog(), std::string(kLabel) +
                            "NDESC=ABC:NET\n{15/4} Too Many Networks! Maximum = 99 \n{7/0}");

  // A second platform is used because the fixture's already holds this run's TEMPHOLD.
  // ValidateConfig runs here without the header read or cursor move, so the log is searched, not
  // matched whole.
  platform::RecordingPlatform second;
  GeneratorRun second_run(second.platform);
  std::vector<std::string> ranges = RequiredKeys();
  for (std::size_t i = 0; i <= kMaxRanges; ++i) ranges.push_back("NETCONF=ABC:1:2:P");
  second.fake.files.SetFile("TMARK.CFG", ConfigText(ranges));
  EXPECT_THROW(ValidateConfig(second_run), GeneratorStop);
  EXPECT_NE(second.console.log().find("NETCONF=ABC:1:2:P\n{15/4} Too Many Ranges! Maximum = 500 \n"),
            std::string::npos);
  // The entry that did not fit was not added, so the table holds exactly kMaxRanges.
  EXPECT_EQ(second_run.ranges.range_count(), kMaxRanges);
}

TEST_F(ValidateConfigTest, MissingKeyIsReportedAfterComplete) {
  // All lines are valid, so the missing key is found only after the last line is read.
  EXPECT_EQ(Validate(ConfigText({"SORT=A", "NUMCOL=LEFT", "INPUT=X"})), kExitConfigError);
  EXPECT_EQ(screen().RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
  ExpectRedBar(kProgressRow + 1, "'OUTPUT=' Entry Missing!");
  // The stage moves back to column 33 of the progress row to write "COMPLETE" in yellow. The
  // missing-key bar then starts at column 1 of the next row, with no empty line and no leading
  // blank.
  EXPECT_EQ(StageLog(), std::string(kLabel) + "{at 16,33}{14/0}COMPLETE\n{7/0}" +
                            "{15/4}'OUTPUT=' Entry Missing!\n{7/0}");
}

TEST_F(ValidateConfigTest, OnlyTheFirstMissingKeyIsReported) {
  // SORT= and OUTPUT= are both absent. Only SORT= is reported, and the row after its bar stays
  // empty.
  EXPECT_EQ(Validate(ConfigText({"NUMCOL=LEFT", "INPUT=X"})), kExitConfigError);
  ExpectRedBar(kProgressRow + 1, "'SORT=' Entry Missing!");
  EXPECT_EQ(screen().RowTrimmed(kProgressRow + 2), "");

  struct Case {
    std::vector<std::string> lines;
    std::string message;
  };
  const Case cases[] = {
      {{"INPUT=X", "OUTPUT=Y", "SORT=N"}, "'NUMCOL=' Entry Missing!"},
      {{"OUTPUT=Y", "SORT=N", "NUMCOL=RIGHT"}, "'INPUT=' Entry Missing!"},
      {{}, "'SORT=' Entry Missing!"},
  };
  for (const Case& c : cases) {
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    fresh.fake.files.SetFile("TMARK.CFG", ConfigText(c.lines));
    fresh.console.MoveTo(kProgressRow, 1);
    EXPECT_THROW(ValidateConfig(fresh_run), GeneratorStop);
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(kProgressRow + 1), c.message);
  }
}

TEST_F(ValidateConfigTest, TheFirstErrorInLineOrderEndsTheRun) {
  // A bad line comes before the missing-key checks, and only the first of
  // two bad lines is reported; the CONF= lines before it stay in TEMPHOLD.
  EXPECT_EQ(Validate(ConfigText({"CONF=ABC:MAIN:1:P", "COLUMNS=2", "XCNF=@X1G"})),
            kExitConfigError);
  // The stop comes at COLUMNS=2, so the later XCNF= line is never echoed and the SORT=, NUMCOL=
  // and other missing keys are never reported.
  EXPECT_EQ(StageLog(), std::string(kLabel) +
                            "COLUMNS=2\n{15/4} Invalid Columns! Only 1, 3 or 4 is Valid \n{7/0}");
  EXPECT_EQ(rec.fake.files.FileContents("TEMPHOLD"),
            "ABC-MAIN" + std::string(70, ' ') + "       1\r\n");
  // Row 16 holds the echo and row 17 the columns bar, which has no empty line. Row 18 would hold a
  // second report if there were one.
  EXPECT_EQ(screen().RowTrimmed(kProgressRow + 2), "");
}

TEST_F(ValidateConfigTest, CommentsAmongTheHeaderLinesAreSkippedWithThem) {
  // The ';' lines among the first lines are skipped along with the header, so the header is
  // "Board" and the two "reserved" lines, and the required keys that follow validate.
  std::vector<std::string> lines = {"; comment", "Board", ";", "reserved", "; another", "reserved"};
  for (const std::string& key : RequiredKeys()) lines.push_back(key);
  EXPECT_EQ(Validate(JoinLines(lines)), std::nullopt);
  EXPECT_EQ(run.config.board_name, "Board");
  EXPECT_EQ(screen().RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");

  // After the header a comment is a keyword line, and so is a fourth
  // header line.
  platform::RecordingPlatform again;
  GeneratorRun again_run(again.platform);
  again.fake.files.SetFile(
      "TMARK.CFG", JoinLines({"; comment", "Board", "reserved", "reserved two", "; late", "SORT=A"}));
  again.console.MoveTo(kProgressRow, 1);
  // The header read takes the first four lines here, so "; late" is the first keyword line, and it
  // is echoed upper-cased on the label's row.
  ReadConfigHeader(again_run);
  EXPECT_THROW(ValidateConfig(again_run), GeneratorStop);
  EXPECT_EQ(again.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + "; LATE");
}

TEST_F(ValidateConfigTest, FileFailuresStopWithTheSystemMessage) {
  // The wrapper fails only opens of TEMPHOLD. WithFiles makes a platform whose console is still
  // rec's, so the screen and log checks below read rec.
  platform::NamedFileFaults faults(rec.fake.files);
  faults.FailOpensOf("TEMPHOLD", platform::StatusCode::kAccessDenied);
  platform::Platform faulty_platform = platform::WithFiles(rec.platform, faults);
  GeneratorRun faulty_run(faulty_platform);
  EXPECT_EQ(Validate(ConfigText(RequiredKeys()), faulty_run), kExitSystemFailure);
  // Nothing follows the label when TEMPHOLD cannot be made, so the trimmed row loses the label's
  // trailing blank.
  EXPECT_EQ(screen().RowTrimmed(kProgressRow), kLabel.substr(0, kLabel.size() - 1));
  // The system message names the file in quotes on the next row, on a red background.
  EXPECT_EQ(screen().RowTrimmed(kProgressRow + 1), "Permission denied: \"TEMPHOLD\"");
  EXPECT_EQ(screen().Cell(kProgressRow + 1, 1).background, platform::kRed);

  platform::RecordingPlatform full;
  // The limit is reached when TEMPHOLD is written, so the stop is a disk-full message that names
  // TEMPHOLD.
  platform::DiskSpaceLimit full_disk(full.fake.files, 40);
  platform::Platform full_platform = platform::WithFiles(full.platform, full_disk);
  GeneratorRun full_run(full_platform);
  // The file has no required keys. The stop must come from writing the CONF= line, before any
  // missing-key check.
  full.fake.files.SetFile("TMARK.CFG", ConfigText({"CONF=ABC:MAIN:1:P"}));
  full.console.MoveTo(kProgressRow, 1);
  EXPECT_THROW(ValidateConfig(full_run), GeneratorStop);
  EXPECT_EQ(full.fake.screen.RowTrimmed(kProgressRow + 1), "Disk full: \"TEMPHOLD\"");
}

}  // namespace
}  // namespace generator
