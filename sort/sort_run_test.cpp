/*
 * Tests sort_run end to end through the run_sort helper on a FakePlatform, checking where sorted
 * data lands, which work files remain and what every failure leaves behind. Each case builds a
 * fresh fake, sets up its files, and pushes any faults before the run. Fault wrappers
 * (WrapperStack, FaultyFileSystem) sit over fake.files, and platform::WithFiles routes the run's
 * file calls through them. The fake's own contents are then read back unchanged by the faults, so
 * results show what really reached the files.
 */
#include "sort/sort_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/faulty_file_system.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/wrapper_stack.h"
#include "sort/run_sort_test_helpers.h"

namespace sort {
namespace {

using testing::run_sort;

// Three CRLF records out of order; sorting them byte by byte gives kSorted.
const std::string kInput = "b\r\nc\r\na\r\n";
const std::string kSorted = "a\r\nb\r\nc\r\n";

// Covers the three ways run() can go: the standard streams when no input is named, replacement of
// a named output, and an in-place sort when the output is missing or names the same file.
TEST(SortRun, FilesAndStreams) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input_file;  // DATA.TXT
    std::string standard_input;
    std::string output_file;  // what OUT.TXT holds afterwards, "" for absent
    std::string standard_output;
    std::string data_file;  // what DATA.TXT holds afterwards
  } cases[] = {
      {"one file into another", {"DATA.TXT", "OUT.TXT"}, kInput, "", kSorted, "", kInput},
      {"in place by one name", {"DATA.TXT"}, kInput, "", "", "", kSorted},
      {"in place by one name twice", {"DATA.TXT", "data.txt"}, kInput, "", "", "", kSorted},
      {"in place by two spellings of one file", {"DATA.TXT", "./DATA.TXT"}, kInput, "", "",
       "", kSorted},
      {"filter from standard input", {}, "", kInput, "", kSorted, ""},
      {"Ctrl-Z mark written after the data", {"DATA.TXT", "OUT.TXT"}, kInput + "\x1a", "",
       kSorted + "\x1a", "", kInput + "\x1a"},
      {"Ctrl-Z mark kept in place", {"DATA.TXT"}, kInput + "\x1a", "", "", "",
       kSorted + "\x1a"},
  };
  // A new FakePlatform per case keeps files and streams from leaking between cases.
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    // The filter case leaves DATA.TXT absent, so run() takes the standard-stream branch.
    if (!c.input_file.empty()) fake.files.SetFile("DATA.TXT", c.input_file);
    fake.streams.SetInput(c.standard_input);
    const testing::SortRun run = run_sort(c.arguments, fake);
    EXPECT_EQ(run.exit_code, 0) << c.label << ": " << run.error;
    EXPECT_EQ(fake.streams.output(), c.standard_output) << c.label;
    // value_or("") makes an absent OUT.TXT compare equal to the "" that marks it absent in the
    // table.
    EXPECT_EQ(fake.files.FileContents("OUT.TXT").value_or(""), c.output_file) << c.label;
    EXPECT_EQ(fake.files.FileContents("DATA.TXT").value_or(""), c.data_file) << c.label;
    // DATA.$$$ is the work name beside DATA.TXT; after a successful run it must already have
    // replaced its target or been removed.
    EXPECT_FALSE(fake.files.FileContents("DATA.$$$").has_value()) << c.label;
  }
}

// A work file that a living run holds (locked) is left alone and the next
// name is used; one that nobody holds is what a killed run left, and goes.
TEST(SortRun, WorkFilesOfLivingRunsStayAndAbandonedOnesGo) {
  platform::FakePlatform fake;
  fake.files.SetFile("DATA.TXT", kInput);
  fake.files.SetFile("DATA.$$$", "another sort's work");
  fake.files.SetFile("DATA.$01", "a killed sort's work");
  fake.files.SetFile("DATA.$99", "a killed sort's work");
  std::unique_ptr<platform::FileLock> held;
  // The held lock makes DATA.$$$ count as a living run's file, so remove_abandoned must skip it.
  ASSERT_TRUE(fake.files.TryLock("DATA.$$$", platform::LockTarget::kExisting, &held).ok());
  const testing::SortRun run = run_sort({"DATA.TXT"}, fake);
  EXPECT_EQ(run.exit_code, 0) << run.error;
  EXPECT_EQ(fake.files.FileContents("DATA.TXT"), kSorted);
  EXPECT_EQ(fake.files.FileContents("DATA.$$$"), "another sort's work");
  // Both unlocked leftovers, $01 and $99, are gone, and the in-place run left no work file of its
  // own.
  EXPECT_EQ(fake.files.FileNames(), (std::vector<std::string>{"DATA.$$$", "DATA.TXT"}));
}

// Abandoned work files are found under any spelling, and beside a hidden
// file too, whose work names directory listings leave out.
TEST(SortRun, AbandonedWorkFilesGoUnderAnySpellingAndBesideHiddenFiles) {
  const struct {
    std::string target;
    std::string leftover;
  } cases[] = {{"DATA.TXT", "data.$07"}, {".notes", ".$$$"}};
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile(c.target, kInput);
    fake.files.SetFile(c.leftover, "a killed sort's work");
    const testing::SortRun run = run_sort({c.target}, fake);
    EXPECT_EQ(run.exit_code, 0) << c.target << ": " << run.error;
    EXPECT_EQ(fake.files.FileContents(c.target), kSorted) << c.target;
    EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{c.target}) << c.target;
  }
}

// An existing output file stays byte for byte as it was when the sort
// fails; it is replaced only by a complete result.
TEST(SortRun, FailedSortKeepsTheExistingOutput) {
  // The 70,000-byte middle record makes the output far larger than the 1,000-byte disk limit
  // below, so the write fails partway through the data.
  const std::string input = "b\r\n" + std::string(70'000, 'x') + "\r\na\r\n";
  const struct {
    const char* label;
    void (*fault)(platform::WrapperStack&);
    std::string error;
    int exit_code;
  } cases[] = {
      {"disk fills while writing",
       [](platform::WrapperStack& faults) { faults.Push<platform::DiskSpaceLimit>(1'000); },
       "ABORT - Error writing to merge or output file\r\n", 5},
      {"read error on the input",
       [](platform::WrapperStack& faults) {
         faults.Push<platform::NamedFileFaults>().FailReadsOf("DATA.TXT", 10);
       },
       "ABORT - Error reading input or merge file\r\n", 4},
      {"work file cannot be created",
       [](platform::WrapperStack& faults) {
         // The error names OUT.TXT, not the work file, because a non-in-place run passes the
         // target itself as name_in_messages to sort_into_replacement.
         faults.Push<platform::NamedFileFaults>().FailOpensOf("OUT.$$$", platform::StatusCode::kAccessDenied);
       },
       "ABORT - Unable to create \"OUT.TXT\" for output\r\n", 3},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    // Faults wrap fake.files, and with_faults carries them into the run; fake is passed too, so
    // run_sort can still reach the fake's streams and files.
    platform::WrapperStack faults(fake.files);
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);
    fake.files.SetFile("DATA.TXT", input);
    fake.files.SetFile("OUT.TXT", "precious\n");
    c.fault(faults);
    const testing::SortRun run = run_sort({"DATA.TXT", "OUT.TXT"}, fake, with_faults);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.label;
    EXPECT_EQ(run.error, c.error) << c.label;
    EXPECT_EQ(fake.files.FileContents("OUT.TXT"), "precious\n") << c.label;
    // No OUT.$$$ remains: the failed replacement removed its work file.
    EXPECT_EQ(fake.files.FileNames(), (std::vector<std::string>{"DATA.TXT", "OUT.TXT"}))
        << c.label;
  }
}

// A link named as the output or the input of an in-place sort is
// followed: its target takes the sorted data and the link stays.
TEST(SortRun, LinksAreFollowedAndStay) {
  // The first list names the link as the output; the second sorts the linked file in place.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"DATA.TXT", "LINK.TXT"}, std::vector<std::string>{"LINK.TXT"}}) {
    platform::FakePlatform fake;
    fake.files.AddDir("real");
    fake.files.SetFile("DATA.TXT", kInput);
    // In place, the link's target is the input, so it starts unsorted; as an output it starts with
    // old data to be replaced.
    fake.files.SetFile("real/target.txt", arguments.size() == 1 ? kInput : "old\r\n");
    fake.files.AddLink("LINK.TXT", "real/target.txt");
    const testing::SortRun run = run_sort(arguments, fake);
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_TRUE(fake.files.LinkExists("LINK.TXT"));
    EXPECT_EQ(fake.files.FileContents("real/target.txt"), kSorted);
    // No work file remains beside the link or beside its target.
    EXPECT_EQ(fake.files.FileNames(),
              (std::vector<std::string>{"DATA.TXT", "real/target.txt"}));
  }
}

// run() calls remove_abandoned before opening the input, so this checks that an input named like a
// work file is not removed as a leftover and is still sorted in place.
TEST(SortRun, InputNamedLikeTheWorkFile) {
  platform::FakePlatform fake;
  fake.files.SetFile("NOTES.$$$", kInput);
  const testing::SortRun run = run_sort({"NOTES.$$$"}, fake);
  EXPECT_EQ(run.exit_code, 0) << run.error;
  EXPECT_EQ(fake.files.FileContents("NOTES.$$$"), kSorted);
  EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"NOTES.$$$"});
}

// Each way an in-place sort can fail keeps the input byte for byte and
// leaves no work file.
TEST(SortRun, FailedInPlaceSortKeepsTheInput) {
  const std::string input = "b\r\n" + std::string(70'000, 'x') + "\r\na\r\n";
  const struct {
    const char* label;
    void (*fault)(platform::WrapperStack&);
    std::string error;
    int exit_code;
  } cases[] = {
      {"work file cannot be created",
       [](platform::WrapperStack& faults) {
         // For an in-place sort the message names the work file, because run() passes
         // work_file_name_for(input_name, 0), here DATA.$$$, as name_in_messages.
         faults.Push<platform::NamedFileFaults>().FailOpensOf("DATA.$$$", platform::StatusCode::kAccessDenied);
       },
       "ABORT - Unable to create \"DATA.$$$\" for output\r\n", 3},
      {"disk fills while writing",
       [](platform::WrapperStack& faults) { faults.Push<platform::DiskSpaceLimit>(1'000); },
       "ABORT - Error writing to merge or output file\r\n", 5},
      {"read error on the input",
       [](platform::WrapperStack& faults) {
         faults.Push<platform::NamedFileFaults>().FailReadsOf("DATA.TXT", 10);
       },
       "ABORT - Error reading input or merge file\r\n", 4},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    platform::WrapperStack faults(fake.files);
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);
    fake.files.SetFile("DATA.TXT", input);
    c.fault(faults);
    const testing::SortRun run = run_sort({"DATA.TXT"}, fake, with_faults);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.label;
    EXPECT_EQ(run.error, c.error) << c.label;
    // Whichever step fails, DATA.TXT is never replaced, since commit() only runs after sort()
    // returns.
    EXPECT_EQ(fake.files.FileContents("DATA.TXT"), input) << c.label;
    EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"DATA.TXT"}) << c.label;
  }
}

// FaultyFileSystem fails only the nth use of one kind of call, with kIoError, so each step of the
// replacement can be made to fail by itself.
TEST(SortRun, FailedFileCallsInPlaceKeepTheInput) {
  const struct {
    const char* label;
    platform::FileCall call;
    int nth;  // which use of the call fails
    std::string error;
    int exit_code;
  } cases[] = {
      {"replacing the input fails", platform::FileCall::kReplace, 1,
       "ABORT - Error writing to merge or output file\r\n", 5},
      {"closing the work file fails", platform::FileCall::kClose, 1,
       "ABORT - Error writing to merge or output file\r\n", 5},
      {"a write fails", platform::FileCall::kWrite, 1,
       "ABORT - Error writing to merge or output file\r\n", 5},
      {"a read fails", platform::FileCall::kRead, 1,
       "ABORT - Error reading input or merge file\r\n", 4},
      // The first open is the input's.
      {"the work file cannot be created", platform::FileCall::kOpen, 2,
       "ABORT - Unable to create \"DATA.$$$\" for output\r\n", 3},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    fake.files.SetFile("DATA.TXT", kInput);
    platform::FaultyFileSystem faulty(fake.files);
    faulty.FailCall(c.call, c.nth, platform::StatusCode::kIoError);
    platform::Platform with_faults = platform::WithFiles(fake.platform, faulty);
    // RunSort is called here instead of the run_sort helper, so the message is read from
    // fake.streams.error().
    const int exit_code = RunSort({"DATA.TXT"}, with_faults);
    EXPECT_EQ(exit_code, c.exit_code) << c.label;
    EXPECT_EQ(fake.streams.error(), c.error) << c.label;
    EXPECT_EQ(fake.files.FileContents("DATA.TXT"), kInput) << c.label;
    EXPECT_EQ(fake.files.FileNames(), std::vector<std::string>{"DATA.TXT"}) << c.label;
    // Nothing may stay registered with the fake's interrupts once the run has ended through its
    // failure message.
    EXPECT_TRUE(fake.interrupts.files().empty()) << c.label;
  }
}

// Exit codes differ by cause: 2 when the input cannot be opened and 3 when the output cannot be
// created.
TEST(SortRun, InputAndOutputThatCannotBeOpened) {
  const struct {
    std::vector<std::string> arguments;
    std::string error;
    int exit_code;
  } cases[] = {
      {{"MISSING.TXT", "OUT.TXT"}, "ABORT - Unable to open \"MISSING.TXT\" for input\r\n", 2},
      {{"DATA.TXT", "OUT.TXT"}, "ABORT - Unable to create \"OUT.TXT\" for output\r\n", 3},
      {{"DATA.TXT", "DIR"}, "ABORT - Unable to create \"DIR\" for output\r\n", 3},
  };
  for (const auto& c : cases) {
    platform::FakePlatform fake;
    platform::WrapperStack faults(fake.files);
    platform::Platform with_faults = platform::WithFiles(fake.platform, faults);
    fake.files.SetFile("DATA.TXT", kInput);
    // OUT.TXT exists, so output_kind takes its append-probe branch; that open is denied below and
    // ends the run with exit code 3.
    fake.files.SetFile("OUT.TXT", "not writable here");
    // Naming DIR as the output makes OpenRegular report a directory, which output_kind rejects
    // before any data is written.
    fake.files.AddDir("DIR");
    faults.Push<platform::NamedFileFaults>().FailOpensOf("OUT.TXT",
                                                    platform::StatusCode::kAccessDenied);
    const testing::SortRun run = run_sort(c.arguments, fake, with_faults);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.error;
    EXPECT_EQ(run.error, c.error);
    // In every case DATA.TXT is only read, never written, so it keeps its original contents.
    EXPECT_EQ(fake.files.FileContents("DATA.TXT"), kInput);
  }
}

}  // namespace
}  // namespace sort
