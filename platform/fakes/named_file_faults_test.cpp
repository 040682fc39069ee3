/*
 * Tests that opens of a named file fail or throw and that its reads stop at a byte mark, for any
 * spelling of the name and on every try, while other files are untouched.
 */
#include "platform/fakes/named_file_faults.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/fakes/mem_file_system.h"

namespace platform {
namespace {

TEST(NamedFileFaultsTest, OpensOfTheNamedFileFailWhateverTheSpelling) {
  MemFileSystem base;
  base.AddDir("dir");
  base.SetFile("a", "1");
  base.SetFile("dir/b", "2");
  NamedFileFaults fs(base);
  fs.FailOpensOf("A", StatusCode::kBadFileName);
  fs.FailOpensOf("DIR/B", StatusCode::kAccessDenied);
  std::unique_ptr<ByteFile> file;
  EXPECT_EQ(fs.Open("a", OpenMode::kRead, &file).code(), StatusCode::kBadFileName);
  EXPECT_EQ(fs.OpenRegular("Dir\\b", &file).code(), StatusCode::kAccessDenied);
  // A refused open leaves the output empty, because the wrapper resets it before checking.
  EXPECT_EQ(file, nullptr);
  // A name with no fault opens normally, even when it is being created.
  EXPECT_TRUE(fs.Open("c", OpenMode::kCreate, &file).ok());
}

TEST(NamedFileFaultsTest, OpensOfTheNamedFileCanRunOutOfMemory) {
  MemFileSystem base;
  base.SetFile("a", "1");
  NamedFileFaults fs(base);
  fs.RunOutOfMemoryOpening("A");
  std::unique_ptr<ByteFile> file;
  EXPECT_THROW((void)fs.Open("a", OpenMode::kRead, &file), std::bad_alloc);
  EXPECT_THROW((void)fs.OpenRegular("a", &file), std::bad_alloc);
  // After two throws the wrapper still serves other names.
  EXPECT_TRUE(fs.Open("b", OpenMode::kCreate, &file).ok());
}

TEST(NamedFileFaultsTest, ReadErrorsAfterSomeBytes) {
  MemFileSystem base;
  base.SetFile("in", "abcdef");
  base.SetFile("other", "abcdef");
  NamedFileFaults fs(base);
  fs.FailReadsOf("in", 4);
  std::unique_ptr<ByteFile> file;
  ASSERT_TRUE(fs.Open("in", OpenMode::kRead, &file).ok());
  char buffer[10];
  std::size_t got = 0;
  EXPECT_TRUE(file->Read(buffer, 10, &got).ok());
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(file->Read(buffer, 10, &got).code(), StatusCode::kIoError);
  // The failing read also reports zero bytes got.
  EXPECT_EQ(got, 0u);
  ASSERT_TRUE(fs.OpenRegular("other", &file).ok());
  EXPECT_TRUE(file->Read(buffer, 10, &got).ok());
  // A second file with the same contents but no limit reads all six bytes.
  EXPECT_EQ(got, 6u);
}

TEST(NamedFileFaultsTest, FaultsHoldForEverySpellingAndEveryAttempt) {
  MemFileSystem base;
  base.AddDir("dir");
  base.SetFile("dir/data", "abcdef");
  base.SetFile("no", "x");
  NamedFileFaults fs(base);
  // Both faults are set through spellings whose backslashes, "." components and upper case differ
  // from the names opened later.
  fs.FailReadsOf("DIR\\.\\DATA", 4);
  fs.FailOpensOf("./NO", StatusCode::kAccessDenied);
  std::unique_ptr<ByteFile> file;
  // Two rounds show that the first open does not use up a refusal.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(fs.Open("no", OpenMode::kRead, &file).code(), StatusCode::kAccessDenied);
    EXPECT_EQ(fs.OpenRegular("no", &file).code(), StatusCode::kAccessDenied);
  }
  ASSERT_TRUE(fs.Open("dir/data", OpenMode::kRead, &file).ok());
  char buffer[8];
  std::size_t got = 0;
  EXPECT_TRUE(file->Read(buffer, sizeof buffer, &got).ok());
  EXPECT_EQ(std::string(buffer, got), "abcd");
  EXPECT_EQ(file->Read(buffer, sizeof buffer, &got).code(), StatusCode::kIoError);
}

}  // namespace
}  // namespace platform
