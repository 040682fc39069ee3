/*
 * Tests PosixFileSystem against real files: each test makes files with their true spellings
 * through ScratchDirectory or plain system calls, using relative names, then drives the file
 * system with DOS-style names in any case and with backslashes, and checks what happened on disk.
 * The fixture's ReadAll and Write wrap Open so a check fits on one line. Failure checks cover the
 * status code, a non-empty message and that no file object is handed out. The change to the
 * open-file limit runs in a death-test child process.
 */
#include "platform/posix/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <unistd.h>

#include <cstdlib>

#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

class PosixFileSystemTest : public ::testing::Test {
 protected:
  // A failed open comes back as "error: " plus its DOS text, so an EXPECT_EQ on contents prints
  // the reason instead of dereferencing a null file.
  std::string ReadAll(std::string_view name) {
    std::unique_ptr<ByteFile> file;
    const Status status = files.Open(name, OpenMode::kRead, &file);
    if (!status.ok()) return "error: " + std::string(status.DosText());
    // A single Read of at most 100 bytes: longer contents come back cut to 100, and `got` trims
    // the unused tail.
    std::string contents(100, '\0');
    std::size_t got = 0;
    EXPECT_TRUE(file->Read(contents.data(), contents.size(), &got).ok());
    contents.resize(got);
    return contents;
  }

  // Returns the open's failure if there is one, otherwise the write's status.
  Status Write(std::string_view name, OpenMode mode, std::string_view data) {
    std::unique_ptr<ByteFile> file;
    Status status = files.Open(name, mode, &file);
    if (status.ok()) status = file->Write(data);
    return status;
  }

  ScratchDirectory scratch;
  PosixFileSystem files;
};

// Creating "TEMPX" truncates and reuses the existing "tempx", so it holds "new" and no second file
// appears. A name with no match at all keeps its own spelling.
TEST_F(PosixFileSystemTest, CreatingReusesAFileWhoseNameDiffersOnlyInCase) {
  scratch.WriteFile("tempx", "old contents");
  ASSERT_TRUE(Write("TEMPX", OpenMode::kCreate, "new").ok());
  EXPECT_EQ(scratch.ReadFile("tempx"), "new");
  EXPECT_FALSE(scratch.Has("TEMPX"));

  ASSERT_TRUE(Write("Brand.New", OpenMode::kCreate, "x").ok());
  EXPECT_TRUE(scratch.Has("Brand.New"));
}

// The first append creates LOG and the second, spelled "log", extends the same file to "onetwo".
// Read-write then overwrites from offset 3: three kept bytes plus "TWO!" make a size of 7.
TEST_F(PosixFileSystemTest, OpenModesReadWriteAppendAndKeep) {
  ASSERT_TRUE(Write("LOG", OpenMode::kAppend, "one").ok());
  ASSERT_TRUE(Write("log", OpenMode::kAppend, "two").ok());
  EXPECT_EQ(ReadAll("Log"), "onetwo");

  std::unique_ptr<ByteFile> file;
  ASSERT_TRUE(files.Open("LOG", OpenMode::kReadWrite, &file).ok());
  ASSERT_TRUE(file->Seek(3).ok());
  ASSERT_TRUE(file->Write("TWO!").ok());
  std::uint64_t size = 0;
  ASSERT_TRUE(file->Size(&size).ok());
  EXPECT_EQ(size, 7u);
  ASSERT_TRUE(file->Seek(0).ok());
  char buffer[16];
  std::size_t got = 0;
  ASSERT_TRUE(file->Read(buffer, sizeof buffer, &got).ok());
  EXPECT_EQ(std::string(buffer, got), "oneTWO!");
  ASSERT_TRUE(file->Read(buffer, sizeof buffer, &got).ok());
  EXPECT_EQ(got, 0u);  // the end of the file is no error
  // A second Close also succeeds, but a write after closing fails.
  EXPECT_TRUE(file->Close().ok());
  EXPECT_TRUE(file->Close().ok());
  EXPECT_FALSE(file->Write("late").ok());
}

// A regular file used as a directory ("PRESENT\ABSENT") is a missing path. Wildcards and a
// 300-letter name are bad file names even though the first is only read.
TEST_F(PosixFileSystemTest, FailuresCarryTheirReason) {
  scratch.WriteFile("present", "");
  ::mkdir("SUBDIR", 0777);
  const std::string too_long(300, 'X');
  struct Case {
    std::string_view name;
    OpenMode mode;
    StatusCode expected;
  } const cases[] = {
      {"ABSENT", OpenMode::kRead, StatusCode::kFileNotFound},
      {"NODIR\\ABSENT", OpenMode::kRead, StatusCode::kPathNotFound},
      {"NODIR\\ABSENT", OpenMode::kCreate, StatusCode::kPathNotFound},
      {"PRESENT\\ABSENT", OpenMode::kRead, StatusCode::kPathNotFound},
      {"SUBDIR", OpenMode::kRead, StatusCode::kIsDirectory},
      {"SUBDIR", OpenMode::kCreate, StatusCode::kIsDirectory},
      {"", OpenMode::kCreate, StatusCode::kBadFileName},
      {"*.TXT", OpenMode::kRead, StatusCode::kBadFileName},
      {too_long, OpenMode::kCreate, StatusCode::kBadFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ByteFile> file;
    const Status status = files.Open(c.name, c.mode, &file);
    EXPECT_EQ(status.code(), c.expected);
    EXPECT_FALSE(status.message().empty());
    EXPECT_EQ(file, nullptr);
  }
}

// The absolute name passes through the resolver unchanged; every write to /dev/full fails for lack
// of space, which maps to kDiskFull.
TEST_F(PosixFileSystemTest, AWriteThatDoesNotFitIsDiskFull) {
  const Status status = Write("/dev/full", OpenMode::kCreate, "data");
  EXPECT_EQ(status.code(), StatusCode::kDiskFull);
  EXPECT_EQ(status.DosText(), "Disk full");
}

// Opens one file again and again under a low open-file limit and ends the
// process with 0 when the open that failed was told apart as the limit.
void OpenUntilTheLimit(FileSystem& files) {
  // With 16 descriptors, 100 opens cannot all succeed, so a loop that ends with status still ok
  // exits with 1.
  constexpr rlim_t kLowLimit = 16;
  constexpr std::size_t kEnoughOpens = 100;
  const rlimit low{kLowLimit, kLowLimit};
  ::setrlimit(RLIMIT_NOFILE, &low);
  // Each file stays open in this vector so that its descriptor counts against the limit. The slot
  // is added first so that Open fills it.
  std::vector<std::unique_ptr<ByteFile>> open_files;
  Status status;
  while (status.ok() && open_files.size() < kEnoughOpens) {
    open_files.emplace_back();
    status = files.Open("ONE", OpenMode::kRead, &open_files.back());
  }
  std::_Exit(status.code() == StatusCode::kTooManyOpenFiles ? 0 : 1);
}

// EXPECT_EXIT runs OpenUntilTheLimit in a child and requires its exit code to be 0.
TEST_F(PosixFileSystemTest, TooManyOpenFilesIsToldApart) {
  scratch.WriteFile("one", "");
  // In a child process, so the test binary keeps its own limit.
  EXPECT_EXIT(OpenUntilTheLimit(files), ::testing::ExitedWithCode(0), "");
}

// Renaming onto "OTHER" finds the existing "Other" and refuses. A second delete of the same name
// reports the file as not found.
TEST_F(PosixFileSystemTest, ExistsDeleteAndRenameGoThroughTheResolver) {
  scratch.WriteFile("thold", "records");
  scratch.WriteFile("Other", "");
  ::mkdir("adir", 0777);
  EXPECT_TRUE(files.Exists("THOLD"));
  EXPECT_FALSE(files.Exists("ADIR"));  // not an ordinary file
  EXPECT_FALSE(files.Exists("MISSING"));

  EXPECT_EQ(files.Rename("THOLD", "OTHER").code(), StatusCode::kAlreadyExists);
  EXPECT_EQ(files.Rename("MISSING", "NEW").code(), StatusCode::kFileNotFound);
  ASSERT_TRUE(files.Rename("THOLD", "Renamed").ok());
  EXPECT_EQ(scratch.ReadFile("Renamed"), "records");
  // A change of letter case only renames the file onto itself.
  ASSERT_TRUE(files.Rename("renamed", "RENAMED").ok());
  EXPECT_EQ(scratch.ReadFile("RENAMED"), "records");
  EXPECT_FALSE(scratch.Has("Renamed"));

  ASSERT_TRUE(files.Delete("renamed").ok());
  EXPECT_FALSE(scratch.Has("RENAMED"));
  EXPECT_EQ(files.Delete("renamed").code(), StatusCode::kFileNotFound);
  EXPECT_EQ(files.Delete("NODIR\\X").code(), StatusCode::kPathNotFound);
}

// "*.SRT" matches "1.srt" and "2.SRT" regardless of case, but not ".hidden.SRT" or the directory
// DIR.SRT. Byte order puts "1.srt" first, and a trailing backslash on the directory name is
// accepted.
TEST_F(PosixFileSystemTest, DirectoriesAreCreatedListedAndRemoved) {
  EXPECT_EQ(files.CreateDir("NODIR\\WORK").code(), StatusCode::kPathNotFound);
  ASSERT_TRUE(files.CreateDir("Work").ok());
  EXPECT_EQ(files.CreateDir("WORK").code(), StatusCode::kAlreadyExists);
  for (const char* name : {"2.SRT", "1.srt", "3.TXT", ".hidden.SRT"}) {
    scratch.WriteFile(std::string("Work/") + name, "");
  }
  ::mkdir("Work/DIR.SRT", 0777);

  std::vector<std::string> names;
  ASSERT_TRUE(files.List("WORK", "*.SRT", &names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"1.srt", "2.SRT"}));
  ASSERT_TRUE(files.List("work\\", "*.*", &names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"1.srt", "2.SRT", "3.TXT"}));
  EXPECT_EQ(files.List("MISSING", "*.*", &names).code(), StatusCode::kPathNotFound);

  EXPECT_EQ(files.RemoveDir("WORK").code(), StatusCode::kAccessDenied);  // not empty
  for (const char* name : {"2.SRT", "1.SRT", "3.TXT", ".hidden.SRT"}) {
    ASSERT_TRUE(files.Delete(std::string("WORK\\") + name).ok()) << name;
  }
  ASSERT_TRUE(files.RemoveDir("WORK\\DIR.SRT").ok());
  ASSERT_TRUE(files.RemoveDir("WORK").ok());
  EXPECT_FALSE(scratch.Has("Work"));
}

// h1 and h2 share one file. CopyInto writes the new bytes into that file rather than replacing it,
// so h2 reads "new\n" and the link count stays 2.
TEST_F(PosixFileSystemTest, HardLinksAreCountedAndKeptByCopyInto) {
  scratch.WriteFile("h1", "old\n");
  ASSERT_EQ(::link("h1", "h2"), 0);
  scratch.WriteFile("sorted", "new\n");
  std::uint64_t links = 0;
  ASSERT_TRUE(files.CountLinks("H1", &links).ok());
  EXPECT_EQ(links, 2u);
  ASSERT_TRUE(files.CopyInto("sorted", "h1").ok());
  EXPECT_EQ(scratch.ReadFile("h2"), "new\n");
  ASSERT_TRUE(files.CountLinks("h2", &links).ok());
  EXPECT_EQ(links, 2u);
}

}  // namespace
}  // namespace platform
