#include "sort/merge_work_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_environment.h"
#include "platform/fakes/fake_interrupts.h"
#include "platform/fakes/fake_streams.h"
#include "platform/fakes/faulty_file_system.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/file_system_wrapper.h"
#include "sort/messages.h"

namespace sort {
namespace {

// The first number tried is the process id and the time of day combined,
// cut to 15 bits: here 1234, as their upper bits must not reach the name.
constexpr std::int32_t kTimeOfDay = 1234 + 2 * 32768;
constexpr std::uint32_t kProcessId = 3 * 32768;

class WorkFilesTest : public ::testing::Test {
 protected:
  WorkFilesTest() {
    clock_.SetTimeOfDay(kTimeOfDay);
    environment_.SetProcessId(kProcessId);
  }

  WorkFiles& work() {
    if (!work_) {
      work_ = std::make_unique<WorkFiles>(faulty_, environment_, clock_, messages_, interrupts_);
    }
    return *work_;
  }

  // work_file_name(n) when it must end the program; returns the exit code.
  int exit_code_of_name(int n) {
    try {
      work().work_file_name(n);
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    ADD_FAILURE() << "work_file_name did not end the program";
    return -1;
  }

  platform::MemFileSystem files_;
  platform::FaultyFileSystem faulty_{files_};  // what work() sees
  platform::FakeEnvironment environment_;
  platform::FakeClock clock_;
  platform::FakeInterrupts interrupts_;
  platform::StringFile stream_;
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
      {{{"TMPDIR", "D"}}, "D/SRT1234/3.SRT"},
      {{{"TEMP", "E"}, {"TMPDIR", "D"}}, "E/SRT1234/3.SRT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    platform::MemFileSystem files;
    platform::FakeEnvironment environment;
    for (const char* dir : {"V", "T", "E", "D"}) files.AddDir(dir);
    for (const auto& [name, value] : c.variables) environment.Set(name, value);
    environment.SetProcessId(kProcessId);
    Messages messages(&stream_, nullptr);
    WorkFiles work(files, environment, clock_, messages);

    EXPECT_EQ(work.work_file_name(3), c.expected);
    EXPECT_TRUE(files.DirExists(c.expected.substr(0, c.expected.size() - 6)));
  }
  EXPECT_EQ(stream_.contents(), "");
}

TEST_F(WorkFilesTest, DirectoryIsMadeOnFirstRequestOnly) {
  files_.AddDir("tmp");
  environment_.Set("TMP", "tmp");
  work();  // made, but not yet asked for a name
  EXPECT_TRUE(interrupts_.dirs().empty());
  EXPECT_TRUE(files_.DirNames() == std::vector<std::string>{"tmp"});

  EXPECT_EQ(work().work_file_name(1), "tmp/SRT1234/1.SRT");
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

TEST_F(WorkFilesTest, TakenNamesMoveToTheNextNumberWrappingAtTheTop) {
  clock_.SetTimeOfDay(32766);
  environment_.SetProcessId(0);
  files_.AddDir("SRT32766");
  files_.AddDir("SRT32767");
  files_.SetFile("SRT32767/KEEP.TXT", "theirs");

  EXPECT_EQ(work().work_file_name(1), "SRT0/1.SRT");
  files_.SetFile("SRT0/1.SRT", "merge data");
  work().remove();

  EXPECT_FALSE(files_.DirExists("SRT0"));
  EXPECT_EQ(files_.DirNames(), (std::vector<std::string>{"SRT32766", "SRT32767"}));
  EXPECT_EQ(files_.FileContents("SRT32767/KEEP.TXT"), "theirs");
}

// Sorts started together get different numbers, also when the clock
// says the same second.
TEST_F(WorkFilesTest, ProcessesStartedTogetherStartApart) {
  std::vector<std::string> names;
  for (std::uint32_t id : {4000u, 4001u, 4002u}) {
    platform::FakeEnvironment environment;
    environment.SetProcessId(id);
    Messages messages(&stream_, nullptr);
    WorkFiles work(files_, environment, clock_, messages);
    names.push_back(work.work_file_name(1));
  }
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  EXPECT_NE(names[0], names[2]);
}

TEST_F(WorkFilesTest, EveryNameTakenEndsWithMessage22) {
  faulty_.FailEveryCall(platform::FileCall::kCreateDir, platform::StatusCode::kAlreadyExists);
  EXPECT_EQ(exit_code_of_name(1), 3);
  EXPECT_EQ(stream_.contents(), "ABORT - Unable to create subdirectory for merge files\r\n");
  EXPECT_TRUE(interrupts_.dirs().empty());
  EXPECT_TRUE(files_.DirNames().empty());
}

// Directories that no living run holds are what killed runs left: they go
// with their merge files. A held one, one holding anything else and one
// of another name stay.
TEST_F(WorkFilesTest, AbandonedWorkDirectoriesAreRemoved) {
  files_.AddDir("tmp");
  environment_.Set("TMP", "tmp");
  for (const char* dir : {"tmp/SRT1", "tmp/SRT2", "tmp/SRT3", "tmp/SRTX", "tmp/SRT4"}) {
    files_.AddDir(dir);
  }
  files_.SetFile("tmp/SRT1/1.SRT", "abandoned");
  files_.SetFile("tmp/SRT1/12.SRT", "abandoned");
  files_.SetFile("tmp/SRT2/1.SRT", "a living run's");
  files_.SetFile("tmp/SRT3/NOTES.TXT", "someone's own");
  files_.SetFile("tmp/SRTX/1.SRT", "not a name of ours");
  std::unique_ptr<platform::FileLock> held;
  ASSERT_TRUE(files_.TryLock("tmp/SRT2", platform::LockTarget::kExisting, &held).ok());

  work().remove_abandoned();

  EXPECT_EQ(files_.DirNames(),
            (std::vector<std::string>{"tmp", "tmp/SRT2", "tmp/SRT3", "tmp/SRTX"}));
  EXPECT_EQ(files_.FileNames(), (std::vector<std::string>{"tmp/SRT2/1.SRT", "tmp/SRT3/NOTES.TXT",
                                                          "tmp/SRTX/1.SRT"}));
}

// This run's own directory is held while it lives, so that another run
// never takes it for an abandoned one.
TEST_F(WorkFilesTest, TheWorkDirectoryIsHeldWhileItExists) {
  work().work_file_name(1);
  std::unique_ptr<platform::FileLock> lock;
  EXPECT_EQ(files_.TryLock("SRT1234", platform::LockTarget::kExisting, &lock).code(),
            platform::StatusCode::kLocked);
  platform::FakeEnvironment other;
  Messages messages(&stream_, nullptr);
  WorkFiles other_run(files_, other, clock_, messages);
  other_run.remove_abandoned();
  EXPECT_TRUE(files_.DirExists("SRT1234"));
}

// A directory that cannot be removed is named; the run's exit code is not
// changed by it.
TEST_F(WorkFilesTest, ADirectoryThatCannotBeRemovedIsReported) {
  work().work_file_name(1);
  files_.AddDir("SRT1234/SUB");
  work().remove();
  EXPECT_EQ(stream_.contents(), "Unable to remove subdirectory \"SRT1234\" of merge files\r\n");
}

// However the run ends (an exception passing through too), the directory
// goes with the object.
TEST_F(WorkFilesTest, DestructionRemovesTheDirectory) {
  work().work_file_name(1);
  files_.SetFile("SRT1234/1.SRT", "merge data");
  work_.reset();
  EXPECT_TRUE(files_.DirNames().empty());
  EXPECT_TRUE(files_.FileNames().empty());
}

TEST_F(WorkFilesTest, MissingTemporaryDirectoryEndsWithMessage22BeforeAnyFile) {
  environment_.Set("TMP", "NOSUCHDIR");
  EXPECT_EQ(exit_code_of_name(1), 3);
  EXPECT_EQ(stream_.contents(), "ABORT - Unable to create subdirectory for merge files\r\n");
  EXPECT_TRUE(files_.DirNames().empty());
  EXPECT_TRUE(files_.FileNames().empty());
}

TEST_F(WorkFilesTest, FatalMessageRemovesTheWorkDirectoryAndItsFiles) {
  files_.AddDir("SRT7777");
  files_.SetFile("SRT7777/1.SRT", "not ours");
  work().work_file_name(1);
  files_.SetFile("SRT1234/1.SRT", "a");
  files_.SetFile("SRT1234/2.SRT", "b");
  files_.SetFile("SRT1234/STRAY", "c");

  try {
    messages_.issue_fatal_message(MessageId::kReadError);
    FAIL() << "message 17 did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 4);
  }
  EXPECT_TRUE(interrupts_.dirs().empty());
  EXPECT_EQ(files_.DirNames(), std::vector<std::string>{"SRT7777"});
  EXPECT_EQ(files_.FileNames(), std::vector<std::string>{"SRT7777/1.SRT"});
  // Removed for good: the same name made again afterwards is not this run's.
  files_.AddDir("SRT1234");
  work().remove();
  EXPECT_TRUE(files_.DirExists("SRT1234"));
}

TEST_F(WorkFilesTest, RemovalHappensOnceAndOnlyForADirectoryItMade) {
  work().remove();  // never made: nothing to remove
  files_.AddDir("SRT1234");
  files_.SetFile("SRT1234/1.SRT", "someone else's");
  EXPECT_EQ(work().work_file_name(2), "SRT1235/2.SRT");

  work().remove();
  EXPECT_FALSE(files_.DirExists("SRT1235"));
  files_.AddDir("SRT1235");  // made again by someone else
  work().remove();
  EXPECT_TRUE(files_.DirExists("SRT1235"));
  EXPECT_EQ(files_.FileContents("SRT1234/1.SRT"), "someone else's");
}

TEST_F(WorkFilesTest, AnInterruptWouldRemoveWhatExistsAndNothingAfterTheCleanUp) {
  EXPECT_TRUE(interrupts_.dirs().empty());
  work().work_file_name(1);
  work().work_file_name(2);
  work().work_file_name(1);  // named again: registered once
  EXPECT_EQ(interrupts_.dirs(), std::vector<std::string>{"SRT1234"});
  EXPECT_EQ(interrupts_.files(), (std::vector<std::string>{"SRT1234/1.SRT", "SRT1234/2.SRT"}));

  work().remove();
  EXPECT_TRUE(interrupts_.dirs().empty());
  EXPECT_TRUE(interrupts_.files().empty());
}

// No ending signal can come between the making of the work directory and
// its registration for removal: both happen with the signals held.
TEST_F(WorkFilesTest, TheWorkDirectoryIsMadeAndRegisteredWithEndingSignalsHeld) {
  class HoldWatchingFiles : public platform::FileSystemWrapper {
   public:
    HoldWatchingFiles(platform::FileSystem& target, platform::FakeInterrupts& interrupts)
        : FileSystemWrapper(target), interrupts_(interrupts) {}
    platform::Status CreateDir(std::string_view name) override {
      held_while_made = interrupts_.held();
      return FileSystemWrapper::CreateDir(name);
    }
    bool held_while_made = false;

   private:
    platform::FakeInterrupts& interrupts_;
  } files(files_, interrupts_);
  WorkFiles work(files, environment_, clock_, messages_, interrupts_);
  work.work_file_name(1);
  EXPECT_TRUE(files.held_while_made);
  EXPECT_EQ(interrupts_.dirs(), std::vector<std::string>{"SRT1234"});
  EXPECT_FALSE(interrupts_.held());
}

TEST_F(WorkFilesTest, FatalMessageAfterTheWorkFilesAreGoneStillExits) {
  work().work_file_name(1);
  work_.reset();
  try {
    messages_.issue_fatal_message(MessageId::kInsufficientMemory);
    FAIL() << "message 16 did not end the program";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 6);
  }
}

}  // namespace
}  // namespace sort
