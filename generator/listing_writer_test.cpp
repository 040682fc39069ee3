/*
 * Runs CreateConferenceListing on a recording platform whose in-memory THOLD holds 87-byte
 * records. It then checks the pages, the per-network files, the progress line and what a stop
 * leaves behind. Write turns a GeneratorStop into its exit code, so a complete run reads as
 * nullopt. Tests that need their own file system build a fresh platform and run, copying the
 * fixture's configuration and networks.
 */
#include "generator/listing_writer.h"

#include <gtest/gtest.h>

#include <optional>

#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/recording_platform.h"

namespace generator {
namespace {

// The cursor is put on this row before a run, so the labels and any stop message land on known
// rows.
constexpr int kProgressRow = 20;

// Builds a record as ListingRecord lays it out: code, "-", name padded to 74, two NULs, type
// letter, NUL, number. A three-character code and five-character number give 87 bytes.
std::string Record(std::string_view code, std::string name, char type, std::string_view number) {
  name.resize(74, ' ');
  std::string record(code);
  record += "-" + name;
  record += std::string("\0\0", 2) + type + std::string("\0", 1) + std::string(number);
  return record;
}

// The pages of a listing, each from its "@CLS@" line on.
std::vector<std::string> Pages(const std::string& listing) {
  std::vector<std::string> pages;
  // Text before the first "@CLS@" belongs to no page and is dropped. Searching from start + 1
  // finds the next page rather than the current one.
  std::size_t start = listing.find("@CLS@");
  while (start != std::string::npos) {
    const std::size_t next = listing.find("@CLS@", start + 1);
    pages.push_back(listing.substr(start, next == std::string::npos ? next : next - start));
    start = next;
  }
  return pages;
}

class ListingWriterTest : public testing::Test {
 protected:
  ListingWriterTest() {
    run.config.output_file = "LIST.TXT";
    run.config.number_side = NumberSide::kLeft;
    run.config.list_title = "Tide Pool Conference List (By Network)";
  }

  std::optional<int> Write(const std::vector<std::string>& records) {
    std::string thold;
    for (const std::string& record : records) thold += record;
    rec.fake.files.SetFile("THOLD", thold);
    run.conference_line_count = static_cast<int>(records.size());
    rec.console.MoveTo(kProgressRow, 1);
    try {
      CreateConferenceListing(run);
    } catch (const GeneratorStop& stop) {
      return stop.exit_code;
    }
    return std::nullopt;
  }

  void AddNetwork(std::string code, std::string description) {
    run.networks.entries.push_back({std::move(code), std::move(description)});
  }

  std::string File(std::string_view name) const {
    return rec.fake.files.FileContents(name).value_or("<none>");
  }

  void ExpectNoTemporaryFile() {
    for (const std::string& name : rec.fake.files.FileNames()) {
      // Temporary names end in ".$$$", so any such name left after a run was neither moved into
      // place nor removed.
      EXPECT_FALSE(name.ends_with(".$$$")) << name;
    }
  }

  platform::RecordingPlatform rec;
  GeneratorRun run{rec.platform};
};

TEST_F(ListingWriterTest, SeparateFilesHoldTheirNetworksPagesAndTheLaterOfTwoCodes) {
  run.config.separate_files = true;
  AddNetwork("ABC", "ALPHA NET");
  AddNetwork("XYZ", "XRAY NET");
  AddNetwork("ABC", "ALPHA AGAIN");
  // XYZ already exists, to show that publishing replaces an older file.
  rec.fake.files.SetFile("XYZ", "an older file of the network");
  EXPECT_EQ(Write({Record("ABC", "Main", ' ', "    0"), Record("XYZ", "Chat", 'R', "    7")}),
            std::nullopt);

  const std::string listing = File("LIST.TXT");
  const std::vector<std::string> pages = Pages(listing);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_NE(pages[0].find("ALPHA NET"), std::string::npos);
  EXPECT_NE(pages[0].find("@X0A   0@X07  @X06Main"), std::string::npos);
  EXPECT_NE(pages[1].find("@X0A   7@X07r @X06Chat"), std::string::npos);
  EXPECT_NE(pages[2].find("ALPHA AGAIN"), std::string::npos);
  // Only the last network's page lacks "@MORE@", since EndNetwork is told which network is last.
  EXPECT_TRUE(pages[1].ends_with("@MORE@\r\n"));
  EXPECT_FALSE(pages[2].ends_with("@MORE@\r\n"));
  // Each network file receives the bytes written while it is open, which is its own page. Both ABC
  // files are moved to ABC in the order they were made, so the later one stays.
  EXPECT_EQ(File("XYZ"), pages[1]);
  EXPECT_EQ(File("ABC"), pages[2]);
  ExpectNoTemporaryFile();
  EXPECT_EQ(rec.fake.files.open_files(), 0);
}

TEST_F(ListingWriterTest, ProgressCountsPassesAndRecordsDown) {
  AddNetwork("ABC", "ALPHA NET");
  AddNetwork("XYZ", "XRAY NET");
  EXPECT_EQ(Write({Record("ABC", "Main", ' ', "    0"), Record("XYZ", "Chat", 'R', "    7")}),
            std::nullopt);
  const std::string& log = rec.console.log();
  // The pass number goes at column 36 and the record number at column 52. The two labels, printed
  // from column 1, are 35 and 16 characters long.
  const std::string pass = "{13/0}{at 20,36}";
  const std::string record = "{13/0}{at 20,52}";
  // With two networks and two records, the networks left go 1 then 0, and within each pass the
  // records left go 1 then 0. Each number is drawn between a colour change and a return to normal
  // colours.
  EXPECT_EQ(log.substr(log.find("Creating")),
            "Creating Conference Listing: PASS #    READING Rcd:" +               //
                pass + " 1 {7/0}" + record + " 1 {7/0}" + record + " 0 {7/0}" +  //
                pass + " 0 {7/0}" + record + " 1 {7/0}" + record + " 0 {7/0}");
  // The last " 0 " overwrites three of the four blanks that open the record label, so the row
  // reads "# 0  READING".
  EXPECT_EQ(rec.fake.screen.RowTrimmed(kProgressRow),
            "Creating Conference Listing: PASS # 0  READING Rcd: 0");
}

TEST_F(ListingWriterTest, AFiveDigitNumberShownInTheListingForcesThreeColumns) {
  AddNetwork("ABC", "ALPHA NET");
  struct Case {
    std::string code;
    bool three_columns;
  } const cases[] = {{"ABC", true}, {"QQQ", false}};  // QQQ is in no network
  for (const Case& c : cases) {
    platform::RecordingPlatform fresh;
    GeneratorRun fresh_run(fresh.platform);
    fresh_run.config = run.config;
    fresh_run.networks = run.networks;
    // Only the second record has a five-digit number, so whether its code is in a network decides
    // the column count.
    fresh.fake.files.SetFile("THOLD", Record("ABC", "Main", ' ', "    1") +
                                          Record(c.code, "Big", ' ', "12345"));
    fresh_run.conference_line_count = 2;
    CreateConferenceListing(fresh_run);
    const std::string listing = *fresh.fake.files.FileContents("LIST.TXT");
    const std::string network = "@X57     ALPHA NET     @X07";
    // The expected header line repeats the network name once per column.
    const std::string line = c.three_columns
                                 ? "    " + network + "        " + network + "        " + network
                                 : network + " " + network + " " + network + " " + network;
    EXPECT_NE(listing.find("\r\n" + line + "\r\n"), std::string::npos) << c.code;
    // Four columns would have shown 2345, and QQQ's conference is not shown.
    EXPECT_EQ(listing.find("@X0A12345@X07  @X06Big          ") != std::string::npos,
              c.three_columns)
        << c.code;
  }
}

TEST_F(ListingWriterTest, NoNetworksGivesAnEmptyListing) {
  // With no networks the pass loop never runs, yet the listing file is still created and
  // published, empty.
  EXPECT_EQ(Write({Record("ABC", "Main", ' ', "    0")}), std::nullopt);
  EXPECT_EQ(File("LIST.TXT"), "");
}

TEST_F(ListingWriterTest, AStopLeavesThePreviousListingAndNoTemporaryFile) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<platform::FileSystem>(platform::MemFileSystem&)> fault;
    std::string message;
  } const cases[] = {
      {"a network file that cannot be created",
       [](platform::MemFileSystem& files) {
         auto faults = std::make_unique<platform::NamedFileFaults>(files);
         // Opening this temporary name fails while the network files are being made, and the
         // message names the temporary.
         faults->FailOpensOf("TMNET02-1.$$$", platform::StatusCode::kAccessDenied);
         return std::unique_ptr<platform::FileSystem>(std::move(faults));
       },
       "Permission denied: \"TMNET02-1.$$$\""},
      {"a full disk",
       [](platform::MemFileSystem& files) {
         // Space runs out during writing. The message names ABC, the file's final name, because
         // writes report the final name.
         return std::unique_ptr<platform::FileSystem>(
             std::make_unique<platform::DiskSpaceLimit>(files, 1000));
       },
       "Disk full: \"ABC\""},
      {"THOLD unreadable",
       [](platform::MemFileSystem& files) {
         auto faults = std::make_unique<platform::NamedFileFaults>(files);
         faults->FailReadsOf("THOLD", 90);
         return std::unique_ptr<platform::FileSystem>(std::move(faults));
       },
       "Device I/O error: \"THOLD\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RecordingPlatform fresh;
    const std::unique_ptr<platform::FileSystem> faulty_files = c.fault(fresh.fake.files);
    // WithFiles puts the faulty file system under the run, while the checks below read the
    // underlying fake files directly.
    platform::Platform faulty_platform = platform::WithFiles(fresh.platform, *faulty_files);
    GeneratorRun fresh_run(faulty_platform);
    fresh_run.config = run.config;
    fresh_run.config.separate_files = true;
    fresh_run.networks.entries = {{"ABC", "ALPHA NET"}, {"XYZ", "XRAY NET"}};
    fresh.fake.files.SetFile("LIST.TXT", "the previous listing");
    fresh.fake.files.SetFile("ABC", "the previous ABC file");
    fresh.fake.files.SetFile("THOLD", Record("ABC", "Main", ' ', "    0") +
                                          Record("XYZ", "Chat", 'R', "    7"));
    fresh_run.conference_line_count = 2;
    fresh.console.MoveTo(kProgressRow, 1);
    int stop_code = -1;
    try {
      CreateConferenceListing(fresh_run);
    } catch (const GeneratorStop& stop) {
      stop_code = stop.exit_code;
    }
    EXPECT_EQ(stop_code, kExitSystemFailure);
    EXPECT_EQ(fresh.fake.screen.RowTrimmed(kProgressRow + 1), c.message);
    EXPECT_EQ(fresh.fake.files.FileContents("LIST.TXT"), "the previous listing");
    EXPECT_EQ(fresh.fake.files.FileContents("ABC"), "the previous ABC file");
    // XYZ is never created, because files only take their final names at the end.
    EXPECT_FALSE(fresh.fake.files.FileContents("XYZ"));
    // Only the files present before the run remain, so every temporary file was removed.
    EXPECT_EQ(fresh.fake.files.FileNames(), (std::vector<std::string>{"ABC", "LIST.TXT", "THOLD"}));
    EXPECT_EQ(fresh.fake.files.open_files(), 0);
  }
}

}  // namespace
}  // namespace generator
