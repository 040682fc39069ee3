#include "generator/sort_handoff.h"

#include <gtest/gtest.h>

#include <optional>

#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "generator/sort_stand_in_test_util.h"
#include "platform/fakes/recording_platform.h"

namespace generator {
namespace {

constexpr int kProgressRow = 19;


// Pads or cuts a name to the 74-byte field it fills in both TEMPHOLD lines and THOLD records.
std::string Field(std::string name, char fill = ' ') {
  name.resize(74, fill);
  return name;
}

// The lengths are given because a literal would end at the first NUL.
const std::string nuls2("\0\0", 2);
const std::string nul("\0", 1);

// Conference lines as record creation leaves them in TEMPHOLD.
const std::vector<std::string> temphold_lines = {
    "XYZ-" + Field("Sysop") + " R   500",
    "ABC-" + Field("Main") + "       0",
    "ABC-" + Field("Chat") + " R     7",
};

class SortHandoffTest : public testing::Test {
 protected:
  // Three lines that are out of order for either sort, with a matching line count of 3.
  SortHandoffTest() {
    std::string temphold;
    for (const std::string& line : temphold_lines) temphold += line + "\r\n";
    rec.fake.files.SetFile("TEMPHOLD", temphold);
    run.conference_line_count = 3;
    run.config.number_side = NumberSide::kLeft;
    rec.console.MoveTo(kProgressRow, 1);
  }

  // The exit code the stage stopped with, or nullopt when it ran through.
  std::optional<int> Sort(SortOrder sort_order) {
    run.config.sort_order = sort_order;
    try {
      SortConferenceRecords(run);
    } catch (const GeneratorStop& stop) {
      return stop.exit_code;
    }
    return std::nullopt;
  }

  std::string File(std::string_view name) const {
    return rec.fake.files.FileContents(name).value_or("<none>");
  }

  platform::RecordingPlatform rec;
  // Members are built in declaration order, so rec exists before run is made from rec.platform.
  GeneratorRun run{rec.platform};
};

TEST_F(SortHandoffTest, ByNameSortsTempholdIntoTempx) {
  InstallSortStandIn(rec.fake);
  EXPECT_EQ(Sort(SortOrder::kByName), std::nullopt);
  EXPECT_EQ(rec.fake.processes.commands(), std::vector<std::string>{"TMARKSRT TEMPHOLD tempx"});
  // Each record is the 4-byte prefix, the 74-byte name, two NULs, the flag (R or a blank), a NUL
  // and a 5-column number: 87 bytes with no line end. Chat precedes Main because 'C' < 'M'.
  EXPECT_EQ(File("THOLD"), "ABC-" + Field("Chat") + nuls2 + "R" + nul + "    7" +  //
                               "ABC-" + Field("Main") + nuls2 + " " + nul + "    0" +
                               "XYZ-" + Field("Sysop") + nuls2 + "R" + nul + "  500");
  EXPECT_FALSE(rec.fake.files.FileContents("CONFSEQ"));
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), "Sorting Conference Records    : COMPLETE");
  EXPECT_EQ(rec.fake.files.open_files(), 0);
}

TEST_F(SortHandoffTest, ByNumberSortsTheRearrangedLinesAndRestoresThem) {
  std::string confseq_handed_over;
  // Capture what the sort program is given, then sort it.
  rec.fake.processes.SetHandler([&](std::string_view command_line, platform::ProcessResult* result) {
    confseq_handed_over = File("CONFSEQ");
    platform::FakePlatform scratch;
    scratch.files.SetFile("CONFSEQ", confseq_handed_over);
    InstallSortStandIn(scratch);
    platform::Status status = scratch.processes.Run(command_line, result);
    rec.fake.files.SetFile("CONFSEQ", *scratch.files.FileContents("CONFSEQ"));
    return status;
  });
  EXPECT_EQ(Sort(SortOrder::kByNumber), std::nullopt);

  EXPECT_EQ(rec.fake.processes.commands(), std::vector<std::string>{"TMARKSRT CONFSEQ"});
  // The number comes first, so a byte sort orders by number: "    0" and "    7" precede "  500"
  // because a blank sorts before a digit.
  EXPECT_EQ(confseq_handed_over, "  500XYZ-" + Field("Sysop") + " R\r\n" +  //
                                     "    0ABC-" + Field("Main") + "  \r\n" +
                                     "    7ABC-" + Field("Chat") + " R\r\n");
  EXPECT_EQ(File("TEMPX"), "ABC-" + Field("Main") + "      0\r\n" +  //
                               "ABC-" + Field("Chat") + " R    7\r\n" +
                               "XYZ-" + Field("Sysop") + " R  500\r\n");
  EXPECT_EQ(File("THOLD"), "ABC-" + Field("Main") + nuls2 + " " + nul + "    0" +  //
                               "ABC-" + Field("Chat") + nuls2 + "R" + nul + "    7" +
                               "XYZ-" + Field("Sysop") + nuls2 + "R" + nul + "  500");
  EXPECT_EQ(rec.fake.files.open_files(), 0);
}

TEST_F(SortHandoffTest, NumberOnTheRightFillsNamesWithDots) {
  InstallSortStandIn(rec.fake);
  run.config.number_side = NumberSide::kRight;
  EXPECT_EQ(Sort(SortOrder::kByName), std::nullopt);
  // With the number on the right, the name field is filled with dots; the first 87 bytes are one
  // record.
  EXPECT_EQ(File("THOLD").substr(0, 87), "ABC-" + Field("Chat", '.') + nuls2 + "R" + nul + "    7");
}

TEST_F(SortHandoffTest, ASortThatFailsStopsTheRun) {
  struct Case {
    platform::Status status;
    int exit_code;
    int stop_code;
    std::string message;
  };
  // A failed status means the process never ran, and the run stops with the system-failure code.
  // The other cases ran and stop with the sort-failure code: 127 means the sort was not started
  // and 143 means signal 15.
  const Case cases[] = {
      {platform::Status(platform::StatusCode::kOther, "spawn"), 0, kExitSystemFailure,
       "Illegal function call: \"TMARKSRT TEMPHOLD tempx\""},
      {platform::Status(platform::StatusCode::kOutOfMemory, "spawn"), 0, kExitSystemFailure,
       "Out of memory: \"TMARKSRT TEMPHOLD tempx\""},
      {platform::Status::Ok(), 127, kExitSortFailure,
       "Sort program could not be started: \"TMARKSRT TEMPHOLD tempx\""},
      {platform::Status::Ok(), 3, kExitSortFailure,
       "Sort program failed with exit code 3: \"TMARKSRT TEMPHOLD tempx\""},
      {platform::Status::Ok(), 143, kExitSortFailure,
       "Sort program stopped by signal 15: \"TMARKSRT TEMPHOLD tempx\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    fresh_run.config.sort_order = SortOrder::kByName;
    fresh_run.config.number_side = NumberSide::kLeft;
    fresh.fake.files.SetFile("TEMPHOLD", temphold_lines[0] + "\r\n");
    fresh_run.conference_line_count = 1;
    // The sort leaves an output behind and still fails: it must not be used.
    fresh.fake.processes.SetHandler([&](std::string_view, platform::ProcessResult* result) {
      fresh.fake.files.SetFile("tempx", temphold_lines[0] + "\r\n");
      result->exit_code = c.exit_code;
      return c.status;
    });
    fresh.console.MoveTo(kProgressRow, 1);
    int stop_code = -1;
    try {
      SortConferenceRecords(fresh_run);
    } catch (const GeneratorStop& stop) {
      stop_code = stop.exit_code;
    }
    EXPECT_EQ(stop_code, c.stop_code);
    // The stop line sits on the row below the progress row, on red.
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(kProgressRow + 1), c.message);
    EXPECT_EQ(fresh.fake.screen.Cell(kProgressRow + 1, 1).background, platform::kRed);
    // THOLD is never made, although the failed sort left a tempx behind.
    EXPECT_FALSE(fresh.fake.files.FileContents("THOLD"));
  }
}

// Ctrl-C or a hang-up that ends the sort ends the run as interrupted: its
// work files go, as they do when the signal reaches the generator itself.
TEST_F(SortHandoffTest, ASortEndedByCtrlCEndsTheRunAsInterrupted) {
  // An extra work file, to show that the clean-up reaches beyond the sort's own files.
  rec.fake.files.SetFile("TEMP", std::string(74, ' '));
  rec.fake.processes.SetHandler([&](std::string_view, platform::ProcessResult* result) {
    rec.fake.files.SetFile("tempx", "");
    result->exit_code = 130;
    result->signal = 2;
    return platform::Status::Ok();
  });
  // The stop code is the sort's own 130, not one of the generator's failure codes.
  EXPECT_EQ(Sort(SortOrder::kByName), 130);
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow + 1),
            "Sort program stopped by signal 2: \"TMARKSRT TEMPHOLD tempx\"");
  for (const char* name : {"TEMPHOLD", "TEMP", "tempx", "THOLD"}) {
    EXPECT_FALSE(rec.fake.files.FileContents(name)) << name;
  }
}

TEST_F(SortHandoffTest, SortedFileWithALineMissingStopsTheRun) {
  rec.fake.processes.SetHandler([&](std::string_view, platform::ProcessResult* result) {
    // Two lines where three are counted: reading the third hits end of file and stops the run as a
    // system failure naming TEMPX.
    rec.fake.files.SetFile("tempx", temphold_lines[1] + "\r\n" + temphold_lines[2] + "\r\n");
    result->exit_code = 0;
    return platform::Status::Ok();
  });
  EXPECT_EQ(Sort(SortOrder::kByName), kExitSystemFailure);
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow + 1), "Input past end of file: \"TEMPX\"");
}

TEST(SortFailureLineTest, NamesHowTheSortEnded) {
  // Cases are {exit code, signal}. A signal wins even over exit 0, and 126 and 127 mean the sort
  // never started. 130 with no signal reports signal 2, while 255 and 6 stay plain exit codes.
  struct Case {
    platform::ProcessResult result;
    std::optional<std::string> line;
  } const cases[] = {
      {{0, 0}, std::nullopt},
      {{126, 0}, "Sort program could not be started: \"TMARKSRT CONFSEQ\""},
      {{127, 0}, "Sort program could not be started: \"TMARKSRT CONFSEQ\""},
      {{255, 0}, "Sort program failed with exit code 255: \"TMARKSRT CONFSEQ\""},
      {{6, 0}, "Sort program failed with exit code 6: \"TMARKSRT CONFSEQ\""},
      // Reported by the shell for the sort program it ran, or seen directly.
      {{130, 0}, "Sort program stopped by signal 2: \"TMARKSRT CONFSEQ\""},
      {{137, 9}, "Sort program stopped by signal 9: \"TMARKSRT CONFSEQ\""},
      {{0, 15}, "Sort program stopped by signal 15: \"TMARKSRT CONFSEQ\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SortFailureLine(c.result, "TMARKSRT CONFSEQ"), c.line)
        << c.result.exit_code << "/" << c.result.signal;
  }
}

TEST(SortMessageLinesTest, LinesOfTheirOwnWithoutTheSignOnOrControls) {
  EXPECT_EQ(SortMessageLines(""), std::vector<std::string>{});
  // A row of 78 blanks, as the sign-on leaves, yields nothing.
  EXPECT_EQ(SortMessageLines("\r\n" + std::string(78, ' ') + "\r\n   \r\n"), std::vector<std::string>{});
  // A lone LF ends a line, the last line needs no ending, ESC becomes "?" and the trailing blanks
  // go.
  EXPECT_EQ(SortMessageLines("\r\n   \r\nCannot open input file\r\nsecond\x1b[2J  \nlast"),
            (std::vector<std::string>{"Cannot open input file", "second?[2J", "last"}));
}

}  // namespace
}  // namespace generator
