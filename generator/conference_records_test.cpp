/*
 * Runs the record-creation stage on a recording fake platform. TEMP is filled with 74-character
 * name records, and TEMPHOLD starts with one line. Each test checks the lines appended, the line
 * count, the progress output or a stop when the disk is full.
 */
#include "generator/conference_records.h"

#include <gtest/gtest.h>

#include <optional>

#include "generator/exit_codes.h"
#include "generator/generator_stop.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/recording_platform.h"

namespace generator {
namespace {

constexpr std::string_view kLabel = "Creating Conference Records   : ";
constexpr int kProgressRow = 18;

std::string Blanks(std::size_t n) { return std::string(n, ' '); }

// Pads or cuts a name to 74 characters, the width of a TEMP record and of a conference line's name
// field.
std::string Field(std::string name) {
  name.resize(74, ' ');
  return name;
}

class ConferenceRecordsTest : public testing::Test {
 protected:
  // TEMP holds `names`; TEMPHOLD already holds one CONF= line.
  std::optional<int> Create(const std::vector<std::string>& names) { return Create(names, run); }
  // The same on `target`, a run over a file system wrapped round rec's.
  std::optional<int> Create(const std::vector<std::string>& names, GeneratorRun& target) {
    // The records are joined with no separators, because the stage reads TEMP as fixed-length
    // records.
    std::string temp;
    for (const std::string& name : names) temp += Field(name);
    rec.fake.files.SetFile("TEMP", temp);
    rec.fake.files.SetFile("TEMPHOLD", conf_line + "\r\n");
    platform::FileSystem& files = target.platform.files;
    EXPECT_TRUE(files.Open("TEMP", platform::OpenMode::kReadWrite, &target.temp).ok());
    EXPECT_TRUE(files.Open("TEMPHOLD", platform::OpenMode::kAppend, &target.temphold).ok());
    // TEMPHOLD already holds conf_line, so the count starts at 1 and every expected count includes
    // that line.
    target.conference_line_count = 1;
    // Places the progress line on row 18. The countdown then writes at row 18, column 33, after
    // the 32-character label.
    rec.console.MoveTo(kProgressRow, 1);
    // The stage stops a run by throwing GeneratorStop. Returning its exit code lets a test compare
    // it; nullopt means the stage finished.
    try {
      CreateConferenceRecords(target, static_cast<std::int32_t>(names.size()));
    } catch (const GeneratorStop& stop) {
      return stop.exit_code;
    }
    return std::nullopt;
  }

  void AddRange(std::string code, std::string low, std::string high, std::string type) {
    run.ranges.entries.push_back({std::move(code), std::move(low), std::move(high), std::move(type)});
  }

  std::string Temphold() const { return rec.fake.files.FileContents("TEMPHOLD").value_or("<none>"); }

  const std::string conf_line = "XYZ-" + Field("Sysop") + " R   500";
  platform::RecordingPlatform rec;
  GeneratorRun run{rec.platform};
};

TEST_F(ConferenceRecordsTest, FirstMatchingRangeGivesCodeAndType) {
  AddRange("ABC", "0", "1", "P");
  AddRange("DEF", "1", "3", "R");   // 1 is already taken by the range above
  AddRange("GHI", " 2", "2X", "S"); // numeric values: 2 to 2
  AddRange("JKL", "", "9", "F");    // an empty low is 0
  // Of the six names, 0 and 1 go to ABC and 2 and 3 to DEF. DEF claims 2 before GHI can, so GHI
  // lists nothing. JKL takes 4 and 5 because its empty low counts as 0.
  EXPECT_EQ(Create({"Main", "Chat", "Files", "Fishing", "Extra", "Unlisted"}), std::nullopt);

  EXPECT_EQ(Temphold(), conf_line + "\r\n" +                               //
                            "ABC-" + Field("Main") + "  " + " " + Blanks(4) + "0\r\n" +
                            "ABC-" + Field("Chat") + "  " + " " + Blanks(4) + "1\r\n" +
                            "DEF-" + Field("Files") + " R " + Blanks(4) + "2\r\n" +
                            "DEF-" + Field("Fishing") + " R " + Blanks(4) + "3\r\n" +
                            "JKL-" + Field("Extra") + " F " + Blanks(4) + "4\r\n" +
                            "JKL-" + Field("Unlisted") + " F " + Blanks(4) + "5\r\n");
  // Seven lines: the starting conf_line plus one for each of the six names.
  EXPECT_EQ(run.conference_line_count, 7);
  // Both files are closed and their handles released, so no file is left open after the stage.
  EXPECT_EQ(rec.fake.files.open_files(), 0);
  EXPECT_EQ(run.temp, nullptr);
  EXPECT_EQ(run.temphold, nullptr);
}

TEST_F(ConferenceRecordsTest, ConferencesOutsideEveryRangeAreNotListed) {
  AddRange("ABC", "1", "1", "P");
  // Names 0 and 2 fall outside the one range, so only "One" is appended and the count rises from 1
  // to 2.
  EXPECT_EQ(Create({"Zero", "One", "Two"}), std::nullopt);
  EXPECT_EQ(Temphold(), conf_line + "\r\n" + "ABC-" + Field("One") + "   " + Blanks(4) + "1\r\n");
  EXPECT_EQ(run.conference_line_count, 2);
}

TEST_F(ConferenceRecordsTest, CountdownFromTheCountToOneThenComplete) {
  AddRange("ABC", "0", "9", "P");
  EXPECT_EQ(Create({"A", "B", "C"}), std::nullopt);
  const std::string& log = rec.console.log();
  const std::string stage = log.substr(log.find(kLabel));
  // Each step sets colours, moves to row 18, column 33 and prints the remaining count with a line
  // end. After the last step, COMPLETE is written in the same place, and the normal colours come
  // back after every write.
  EXPECT_EQ(stage, std::string(kLabel) + "{13/0}{at 18,33} 3 \n{7/0}{13/0}{at 18,33} 2 \n{7/0}" +
                       "{13/0}{at 18,33} 1 \n{7/0}{at 18,33}{14/0}COMPLETE\n{7/0}");
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
}

TEST_F(ConferenceRecordsTest, ConferencesAboveTheHighestListableNumberAreLeftOut) {
  AddRange("ABC", "9998", "99999", "P");
  // The 10002 names are numbers 0 to 10001. The range holds them all, yet only 9998 and 9999 are
  // listed, because the loop ends above kMaxConferences; the progress line still reads COMPLETE.
  std::vector<std::string> names(10002, "N");
  EXPECT_EQ(Create(names), std::nullopt);
  EXPECT_EQ(Temphold(), conf_line + "\r\n" + "ABC-" + Field("N") + "   " + " 9998\r\n" +
                            "ABC-" + Field("N") + "   " + " 9999\r\n");
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow), std::string(kLabel) + "COMPLETE");
}

TEST_F(ConferenceRecordsTest, DiskFullStopsTheRun) {
  AddRange("ABC", "0", "9", "P");
  // Wraps the fake file system with a limit of 100, so writing the first conference line to
  // TEMPHOLD fails. The message appears on the row below the progress line, and the stage stops
  // with the system-failure code.
  platform::DiskSpaceLimit full_disk(rec.fake.files, 100);
  platform::Platform full_platform = platform::WithFiles(rec.platform, full_disk);
  GeneratorRun full_run(full_platform);
  // full_run starts with empty tables, so the fixture's range is copied from `run`.
  full_run.ranges = run.ranges;
  EXPECT_EQ(Create({"A", "B"}, full_run), kExitSystemFailure);
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow + 1), "Disk full: \"TEMPHOLD\"");
}

}  // namespace
}  // namespace generator
