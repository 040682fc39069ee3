/*
 * Exercises WorkFiles against an in-memory file system, a fake environment, clock and interrupt
 * registry. The tests check the work directory's name, when it is made, how taken names are
 * skipped, and that clean-up removes only what WorkFiles made. work() builds WorkFiles lazily, so
 * a test can prepare directories, variables and the clock first. Fatal messages reach the tests as
 * a ProgramExit exception.
 */
#include "sort/work_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fakes/fake_interrupts.h"
#include "platform/fakes/fake_streams.h"
#include "platform/fakes/mem_file_system.h"
#include "sort/messages.h"

namespace sort {
namespace {

// 1234 in its low 15 bits: the clock's upper bits must not reach the name.
constexpr std::int32_t kTimeOfDay = 1234 + 2 * 32768;

class WorkFilesTest : public ::testing::Test {
 protected:
  // Set before any WorkFiles exists, since the directory name is taken from the clock when the
  // directory is first made.
  WorkFilesTest() { clock_.SetTimeOfDay(kTimeOfDay); }

  WorkFiles& work() {
    // Made on first use, after the test has set things up; a test can reset work_ to destroy it
    // early.
    if (!work_) {
      work_ = std::make_unique<WorkFiles>(files_, environment_, clock_, messages_, interrupts_);
    }
    return *work_;
  }

  // work_file_name(n) when it must end the program; returns the exit code.
  int exit_code_of_name(int n) {
    try {
      // Only a fatal message ends this call by throwing ProgramExit; a normal return means the
      // expected abort did not happen.
      work().work_file_name(n);
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    ADD_FAILURE() << "work_file_name did not end the program";
    return -1;
  }

  platform::MemFileSystem files_;
  platform::FakeEnvironment environment_;
  platform::FakeClock clock_;
  platform::FakeInterrupts interrupts_;
  platform::StringFile stream_;
  // Declared after stream_, so the stream exists when messages_ is built from its address.
  Messages messages_{&stream_, nullptr};
  std::unique_ptr<WorkFiles> work_;
};

TEST_F(WorkFilesTest, FirstSetVariableGivesThePrefix) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> variables;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{{"VLTMP", "V"}, {"TMP", "T"}, {"TEMP", "E"}}, "V/SRT1234/3.SRT"},
      {{{"TMP", "T"}, {"TEMP", "E"}}, "T/SRT1234/3.SRT"},
      {{{"TEMP", "E"}}, "E/SRT1234/3.SRT"},
      {{}, "SRT1234/3.SRT"},
      {{{"TMP", "T/"}}, "T/SRT1234/3.SRT"},
      {{{"TMP", "T\\"}}, "T\\SRT1234/3.SRT"},
      {{{"VLTMP", ""}, {"TMP", "T"}}, "T/SRT1234/3.SRT"},  // empty counts as unset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    platform::MemFileSystem files;
    platform::FakeEnvironment environment;
    // The three temporary directories exist in every case, so only the variables decide which
    // prefix is chosen.
    for (const char* dir : {"V", "T", "E"}) files.AddDir(dir);
    for (const auto& [name, value] : c.variables) environment.Set(name, value);
    Messages messages(&stream_, nullptr);
    WorkFiles work(files, environment, clock_, messages);

    EXPECT_EQ(work.work_file_name(3), c.expected);
    // Dropping the six characters of "/3.SRT" leaves the work directory, which must have been
    // made.
    EXPECT_TRUE(files.DirExists(c.expected.substr(0, c.expected.size() - 6)));
  }
  EXPECT_EQ(stream_.contents(), "");
}

TEST_F(WorkFilesTest, DirectoryIsMadeOnFirstRequestOnly) {
  files_.AddDir("tmp");
  environment_.Set("TMP", "tmp");
  EXPECT_FALSE(work().created());
  EXPECT_TRUE(files_.DirNames() == std::vector<std::string>{"tmp"});

  EXPECT_EQ(work().work_file_name(1), "tmp/SRT1234/1.SRT");
  // The clock moves on between the two requests, yet the second name keeps the first directory,
  // since it is made only once.
  clock_.Advance(5);
  EXPECT_EQ(work().work_file_name(12345), "tmp/SRT1234/12345.SRT");
  EXPECT_EQ(files_.DirNames(), (std::vector<std::string>{"tmp", "tmp/SRT1234"}));
}

TEST_F(WorkFilesTest, LongTemporaryDirectoryIsUsedWhole) {
  const std::string long_dir = "scratch/" + std::string(100, 'x');
  files_.AddDir("scratch");
  files_.AddDir(long_dir);
  environment_.Set("TMP", long_dir);
  EXPECT_EQ(work().work_file_name(7), long_dir + "/SRT1234/7.SRT");
}

TEST_F(WorkFilesTest, TakenNamesMoveTheFirstDigitOnWrappingNineToZero) {
  // With the time giving 9234, the first digit after SRT is 9. Its directory is taken, so the next
  // attempt wraps that digit to 0.
  clock_.SetTimeOfDay(9234);
  files_.AddDir("SRT9234");
  files_.SetFile("SRT9234/KEEP.TXT", "theirs");

  EXPECT_EQ(work().work_file_name(1), "SRT0234/1.SRT");
  files_.SetFile("SRT0234/1.SRT", "merge data");
  work().work_file_name(0);

  EXPECT_FALSE(files_.DirExists("SRT0234"));
  EXPECT_EQ(files_.DirNames(), std::vector<std::string>{"SRT9234"});
  EXPECT_EQ(files_.FileContents("SRT9234/KEEP.TXT"), "theirs");
}

TEST_F(WorkFilesTest, AllTenNamesTakenEndsWithMessage22) {
  // SRT0234 to SRT9234 all exist, so every name reachable by moving the first digit is taken.
  for (char digit = '0'; digit <= '9'; ++digit) files_.AddDir(std::string("SRT") + digit + "234");
  EXPECT_EQ(exit_code_of_name(1), 3);
  EXPECT_EQ(stream_.contents(), "ABORT - Unable to create subdirectory for merge files\r\n");
  EXPECT_FALSE(work().created());
  EXPECT_EQ(files_.DirNames().size(), 10u);
}

TEST_F(WorkFilesTest, MissingTemporaryDirectoryEndsWithMessage22BeforeAnyFile) {
  // The prefix names a directory that does not exist, so creating the work directory fails on
  // every attempt.
  environment_.Set("TMP", "NOSUCHDIR");
  EXPECT_EQ(exit_code_of_name(1), 3);
  EXPECT_EQ(stream_.contents(), "ABORT - Unable to create subdirectory for merge files\r\n");
  EXPECT_TRUE(files_.DirNames().empty());
  EXPECT_TRUE(files_.FileNames().empty());
}

TEST_F(WorkFilesTest, FatalMessageRemovesTheWorkDirectoryAndItsFiles) {
  files_.AddDir("SRT7777");
  files_.SetFile("SRT7777/1.SRT", "not ours");
  // SRT7777 belongs to someone else and must survive the clean-up that the fatal message runs
  // through the hook set in the WorkFiles constructor.
  work().work_file_name(1);
  files_.SetFile("SRT1234/1.SRT", "a");
  files_.SetFile("SRT1234/2.SRT", "b");
  // STRAY has no merge-file name and was never registered, yet clean-up deletes it too, since
  // every file listed in the directory goes.
  files_.SetFile("SRT1234/STRAY", "c");

  try {
    messages_.issue_message(17);
    FAIL() << "message 17 did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 4);
  }
  EXPECT_FALSE(work().created());
  EXPECT_EQ(files_.DirNames(), std::vector<std::string>{"SRT7777"});
  EXPECT_EQ(files_.FileNames(), std::vector<std::string>{"SRT7777/1.SRT"});
}

TEST_F(WorkFilesTest, RemovalHappensOnceAndOnlyForADirectoryItMade) {
  work().work_file_name(0);  // never made: nothing to remove
  files_.AddDir("SRT1234");
  files_.SetFile("SRT1234/1.SRT", "someone else's");
  EXPECT_EQ(work().work_file_name(2), "SRT2234/2.SRT");

  work().work_file_name(0);
  EXPECT_FALSE(files_.DirExists("SRT2234"));
  files_.AddDir("SRT2234");  // made again by someone else
  // The second clean-up finds created() false and leaves this directory alone.
  work().work_file_name(0);
  EXPECT_TRUE(files_.DirExists("SRT2234"));
  EXPECT_EQ(files_.FileContents("SRT1234/1.SRT"), "someone else's");
}

TEST_F(WorkFilesTest, AnInterruptWouldRemoveWhatExistsAndNothingAfterTheCleanUp) {
  EXPECT_TRUE(interrupts_.dirs().empty());
  work().work_file_name(1);
  work().work_file_name(2);
  // The registered list is searched before registering, so a name requested twice is added once.
  work().work_file_name(1);  // named again: registered once
  EXPECT_EQ(interrupts_.dirs(), std::vector<std::string>{"SRT1234"});
  EXPECT_EQ(interrupts_.files(), (std::vector<std::string>{"SRT1234/1.SRT", "SRT1234/2.SRT"}));

  work().work_file_name(0);
  EXPECT_TRUE(interrupts_.dirs().empty());
  EXPECT_TRUE(interrupts_.files().empty());
}

TEST_F(WorkFilesTest, FatalMessageAfterTheWorkFilesAreGoneStillExits) {
  work().work_file_name(1);
  // Destroying WorkFiles clears the clean-up hook, so the later fatal message must not call into a
  // destroyed object.
  work_.reset();
  try {
    messages_.issue_message(16);
    FAIL() << "message 16 did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 6);
  }
}

}  // namespace
}  // namespace sort
