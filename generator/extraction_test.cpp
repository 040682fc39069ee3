/*
 * Tests the extraction stage on a recording platform with fake files. Each test calls
 * ExtractConferenceNames and checks the count it returns, the bytes of TEMP, and the progress row
 * in the console log and on the screen. On failure paths the tests catch GeneratorStop, then check
 * its exit code and the red message row below the progress line.
 */
#include "generator/extraction.h"

#include <gtest/gtest.h>

#include <optional>

#include "generator/exit_codes.h"
#include "generator/generator_stop.h"
#include "generator/record_format.h"
#include "generator/test_text.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/recording_platform.h"
#include "platform/text_file.h"

namespace generator {
namespace {

constexpr std::string_view kLabel = "Extracting Conference Names   : ";
// The cursor is put on this row before each run, so the label fills columns 1 to 32 and the count
// starts at column 33.
constexpr int kProgressRow = 16;

// A definition file: each name followed by the 32 other lines of its block.
std::string DefinitionFile(const std::vector<std::string>& names) {
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    lines.push_back(name);
    for (int i = 1; i < kDefinitionBlockLines; ++i) lines.push_back("board data " + std::to_string(i));
  }
  return JoinLines(lines);
}

// A file of `count` lines, line n reading "LINE n".
std::string NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int n = 1; n <= count; ++n) lines.push_back("LINE " + std::to_string(n));
  return JoinLines(lines);
}

// The expected TEMP record for a name that has no NUL bytes and is at most 74 characters long.
std::string Field(std::string_view name) {
  std::string field(name);
  field.resize(kConferenceNameLength, ' ');
  return field;
}

class ExtractionTest : public testing::Test {
 protected:
  ExtractionTest() { run.config.input_file = "CONFS.DAT"; }

  // Returns the exit code if the stage stopped the run, or nullopt if it finished; on success the
  // count is kept in count.
  std::optional<int> Extract(std::string definition_file) {
    return Extract(std::move(definition_file), run);
  }
  // The same on `target`, a run over a file system wrapped round rec's.
  std::optional<int> Extract(std::string definition_file, GeneratorRun& target) {
    // The file is stored as "confs.dat" while INPUT= says "CONFS.DAT", and the tests expect
    // extraction to find it, so lookup ignores case.
    rec.fake.files.SetFile("confs.dat", std::move(definition_file));
    rec.console.MoveTo(kProgressRow, 1);
    try {
      count = ExtractConferenceNames(target);
    } catch (const GeneratorStop& stop) {
      return stop.exit_code;
    }
    return std::nullopt;
  }

  std::string Temp() const { return rec.fake.files.FileContents("TEMP").value_or("<none>"); }
  std::string StageLog() const {
    const std::string& log = rec.console.log();
    // The log is cut at the label, so only what the stage itself printed is compared.
    return log.substr(log.find(kLabel));
  }

  platform::RecordingPlatform rec;
  GeneratorRun run{rec.platform};
  // Stays -1 when extraction throws, because then no result is assigned.
  std::int32_t count = -1;
};

TEST_F(ExtractionTest, NamesComeFromEveryThirtyThirdLine) {
  struct Case {
    int lines;
    std::vector<int> name_lines;
  };
  // A name needs only its own line, not a whole block. So 34 lines give two names, 66 lines still
  // give two, and 67 lines give three.
  const Case cases[] = {
      {1, {1}}, {33, {1}}, {34, {1, 34}}, {66, {1, 34}}, {67, {1, 34, 67}}, {100, {1, 34, 67, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // A new platform for each case, so TEMP and CONFS.DAT from one case never reach the next.
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    fresh_run.config.input_file = "CONFS.DAT";
    fresh.fake.files.SetFile("CONFS.DAT", NumberedLines(c.lines));
    EXPECT_EQ(ExtractConferenceNames(fresh_run), static_cast<std::int32_t>(c.name_lines.size()));
    std::string expected;
    for (int n : c.name_lines) expected += Field("LINE " + std::to_string(n));
    EXPECT_EQ(fresh.fake.files.FileContents("TEMP"), expected);
  }
}

TEST_F(ExtractionTest, NameFieldIsCutOrPaddedWithNulBytesAsBlanks) {
  const std::string long_name(80, 'L');
  const std::vector<std::string> names = {
      std::string("A\0B\0", 4),  // NUL bytes in the very first line
      long_name,
      "ABC",
      "",  // an empty name line still makes a record
      "  lower Case \x01\x1b end",
      std::string(73, 'x') + '\0' + "cut",
  };
  EXPECT_EQ(Extract(DefinitionFile(names)), std::nullopt);
  EXPECT_EQ(count, 6);
  // Traced: "A\0B\0" becomes "A B " plus padding. In the last name, the NUL at position 74 becomes
  // a blank, and "cut" falls beyond the field.
  EXPECT_EQ(Temp(), Field("A B ") + long_name.substr(0, 74) + Field("ABC") + Field("") +
                        Field("  lower Case \x01\x1b end") + std::string(73, 'x') + " ");
}

TEST_F(ExtractionTest, TempIsLeftOpenForRecordCreation) {
  EXPECT_EQ(Extract(DefinitionFile({"ONE", "TWO"})), std::nullopt);
  ASSERT_NE(run.temp, nullptr);
  // Only TEMP stays open, because the definition file has been closed.
  EXPECT_EQ(rec.fake.files.open_files(), 1);
  platform::RecordFile records(*run.temp, kConferenceNameLength);
  std::string record;
  // Record 2 holds the second name, so records are numbered from 1.
  ASSERT_TRUE(records.Read(2, &record).ok());
  EXPECT_EQ(record, Field("TWO"));
}

TEST_F(ExtractionTest, OneNameShowsNoNumberBeforeComplete) {
  EXPECT_EQ(Extract("MAIN\r\n"), std::nullopt);
  // With a single name the progress count is never drawn, and COMPLETE goes straight to column 33.
  EXPECT_EQ(StageLog(), std::string(kLabel) + "{at 16,33}{14/0}COMPLETE\n{7/0}");
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
}

TEST_F(ExtractionTest, CountShownFromTheSecondRecordAndCompleteWrittenOverIt) {
  std::vector<std::string> names;
  for (int i = 0; i < 1234; ++i) names.push_back("NAME " + std::to_string(i));
  EXPECT_EQ(Extract(DefinitionFile(names)), std::nullopt);
  EXPECT_EQ(count, 1234);

  const std::string& log = rec.console.log();
  // The count is drawn at column 33 from the second record on; a count of 1 never appears.
  EXPECT_NE(log.find("{13/0}{at 16,33} 2 {7/0}"), std::string::npos);
  EXPECT_EQ(log.find("{13/0}{at 16,33} 1 {7/0}"), std::string::npos);
  // The final count is drawn, and COMPLETE is then written at the same position.
  EXPECT_NE(log.find("{13/0}{at 16,33} 1234 {7/0}{at 16,33}{14/0}COMPLETE\n{7/0}"),
            std::string::npos);
  // "COMPLETE" covers all six characters of " 1234 ".
  EXPECT_EQ(rec.fake.screen.RowText(kProgressRow),
            std::string(kLabel) + "COMPLETE" + std::string(80 - kLabel.size() - 8, ' '));
  // Columns 33 to 40 are the eight letters of COMPLETE; column 41 keeps the restored colour.
  for (int column = 33; column <= 40; ++column) {
    EXPECT_EQ(rec.fake.screen.Cell(kProgressRow, column).foreground, platform::kYellow);
  }
  EXPECT_EQ(rec.fake.screen.Cell(kProgressRow, 41).foreground, platform::kLightGrey);
}

TEST_F(ExtractionTest, CountGoesPastSixteenBits) {
  std::string file;
  const int conferences = 40000;
  // 40000 blocks of 33 one-letter lines, which is more than a 16-bit signed count could hold.
  for (int i = 0; i < conferences * kDefinitionBlockLines; ++i) file += "x\n";
  EXPECT_EQ(Extract(file), std::nullopt);
  EXPECT_EQ(count, conferences);
  // 40000 records of 74 bytes each, or 2,960,000 bytes.
  EXPECT_EQ(Temp().size(), static_cast<std::size_t>(conferences) * kConferenceNameLength);
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
}

TEST_F(ExtractionTest, FailuresStopWithTheSystemsMessage) {
  struct Case {
    std::string input_file;
    std::optional<std::string> contents;  // of CONFS.DAT
    std::string message;
    bool temp_created;
  };
  // Only the empty file gets as far as creating TEMP, because the input is opened before TEMP but
  // the first name is read only after TEMP exists.
  const Case cases[] = {
      {"CONFS.DAT", std::nullopt, "File not found: \"CONFS.DAT\"", false},
      {"NOWHERE\\CONFS.DAT", "MAIN\r\n", "Path not found: \"NOWHERE\\CONFS.DAT\"", false},
      {"", "MAIN\r\n", "Bad file name: \"\"", false},
      {" CONFS.DAT", std::nullopt, "File not found: \" CONFS.DAT\"", false},
      {"CONFS.DAT", "", "Input past end of file: \"CONFS.DAT\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    fresh_run.config.input_file = c.input_file;
    if (c.contents) fresh.fake.files.SetFile("CONFS.DAT", *c.contents);
    fresh.console.MoveTo(kProgressRow, 1);
    int exit_code = -1;
    try {
      ExtractConferenceNames(fresh_run);
    } catch (const GeneratorStop& stop) {
      exit_code = stop.exit_code;
    }
    EXPECT_EQ(exit_code, kExitSystemFailure);
    // The trimmed row holds just the label without its trailing blank, so no count was drawn
    // before the stop.
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel).erase(31));
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(kProgressRow + 1), c.message);
    EXPECT_EQ(fresh.fake.screen.Cell(kProgressRow + 1, 1).background, platform::kRed);
    EXPECT_EQ(fresh.fake.files.FileContents("TEMP").has_value(), c.temp_created);
    EXPECT_EQ(fresh.fake.screen.foreground(), platform::kLightGrey);
  }
}

TEST_F(ExtractionTest, DiskFullWhileWritingTempStopsTheRun) {
  // Room for 158 bytes: two records need 148 bytes, and the third would need 222.
  platform::DiskSpaceLimit full_disk(rec.fake.files, 2 * kConferenceNameLength + 10);
  platform::Platform full_platform = platform::WithFiles(rec.platform, full_disk);
  GeneratorRun full_run(full_platform);
  full_run.config = run.config;
  EXPECT_EQ(Extract(DefinitionFile({"ONE", "TWO", "THREE", "FOUR"}), full_run),
            kExitSystemFailure);
  // The third record did not fit; the count of two is still on the line.
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + " 2");
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow + 1), "Disk full: \"TEMP\"");
}

TEST_F(ExtractionTest, ReadFailureStopsTheRun) {
  platform::NamedFileFaults faults(rec.fake.files);
  // Reads of CONFS.DAT are made to fail, so the run stops with the system's read error message.
  faults.FailReadsOf("CONFS.DAT", 10);
  platform::Platform faulty_platform = platform::WithFiles(rec.platform, faults);
  GeneratorRun faulty_run(faulty_platform);
  faulty_run.config = run.config;
  EXPECT_EQ(Extract(DefinitionFile({"ONE", "TWO"}), faulty_run), kExitSystemFailure);
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow + 1), "Device I/O error: \"CONFS.DAT\"");
}

}  // namespace
}  // namespace generator
