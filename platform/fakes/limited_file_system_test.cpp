/*
 * Checks LimitedFileSystem and RefusingFileSystem, each wrapped around its own MemFileSystem. Each
 * test fills the base with SetFile or AddDir, works through the wrapper, and then checks the
 * returned status codes and what reached the base.
 */
#include "platform/fakes/limited_file_system.h"

#include <gtest/gtest.h>

#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/refusing_file_system.h"
#include "platform/fakes/status_matchers.h"

namespace platform {
namespace {

TEST(LimitedFileSystem, OpensBeyondTheLimitFailUntilAHandleCloses) {
  MemFileSystem base;
  base.SetFile("a", "1");
  LimitedFileSystem files(base);
  files.SetOpenLimit(2);
  std::unique_ptr<ByteFile> first;
  std::unique_ptr<ByteFile> second;
  std::unique_ptr<ByteFile> third;
  ASSERT_OK(files.Open("a", OpenMode::kRead, &first));
  ASSERT_OK(files.OpenRegular("a", &second));
  // Open and OpenRegular share the one limit of two, so both refuse a third handle.
  EXPECT_EQ(files.Open("a", OpenMode::kRead, &third).code(), StatusCode::kTooManyOpenFiles);
  EXPECT_EQ(files.OpenRegular("a", &third).code(), StatusCode::kTooManyOpenFiles);
  EXPECT_EQ(third, nullptr);
  EXPECT_OK(first->Close());
  // Destroying the handle runs its destructor, which closes it, so the count drops to zero without
  // an explicit Close.
  second.reset();  // a handle let go of closes too
  EXPECT_EQ(files.open_files(), 0);
  EXPECT_OK(files.Open("a", OpenMode::kRead, &third));
}

TEST(LimitedFileSystem, AFullDiskTakesWhatFitsAndOverwritesCostNothing) {
  MemFileSystem base;
  LimitedFileSystem files(base);
  files.SetDiskSpace(5);
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(files.Open("out", OpenMode::kCreate, &file));
  EXPECT_OK(file->Write("abc", 3));
  ASSERT_OK(file->Seek(0));
  EXPECT_OK(file->Write("xy", 2));  // in place: the disk holds as much as before
  ASSERT_OK(file->Seek(3));
  // At offset 3 only 2 bytes of the budget of 5 remain, so "01" is written and the call reports
  // kDiskFull.
  EXPECT_EQ(file->Write("0123", 4).code(), StatusCode::kDiskFull);
  EXPECT_EQ(base.FileContents("out"), "xyc01");
}

TEST(LimitedFileSystem, ReadsOfANamedFileFailAfterTheirBytes) {
  MemFileSystem base;
  base.AddDir("dir");
  base.SetFile("dir/data", "abcdef");
  base.SetFile("other", "abcdef");
  LimitedFileSystem files(base);
  files.FailReadsOf("DIR\\.\\DATA", 4);  // any spelling of the name
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(files.Open("dir/data", OpenMode::kRead, &file));
  char buffer[8];
  std::size_t got = 0;
  EXPECT_OK(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(std::string(buffer, got), "abcd");
  // The four allowed bytes are used up, so this read fails and reports no bytes read.
  EXPECT_EQ(file->Read(buffer, sizeof buffer, &got).code(), StatusCode::kIoError);
  EXPECT_EQ(got, 0u);
  // Assigning the new handle destroys the old one. "other" has no read limit, so all six bytes
  // come back.
  ASSERT_OK(files.Open("other", OpenMode::kRead, &file));
  EXPECT_OK(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(got, 6u);
}

TEST(RefusingFileSystem, RefusesEveryOpenOfANameAndEveryCreateDir) {
  MemFileSystem base;
  base.SetFile("no", "x");
  base.SetFile("yes", "y");
  RefusingFileSystem files(base);
  files.RefuseOpensOf("NO", StatusCode::kAccessDenied);
  std::unique_ptr<ByteFile> file;
  // Looping twice shows that the refusal holds for every attempt, not only the first.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(files.Open("no", OpenMode::kRead, &file).code(), StatusCode::kAccessDenied);
    EXPECT_EQ(files.OpenRegular("no", &file).code(), StatusCode::kAccessDenied);
  }
  EXPECT_OK(files.Open("yes", OpenMode::kRead, &file));
  EXPECT_OK(files.CreateDir("made"));
  files.RefuseCreateDir(StatusCode::kAlreadyExists);
  EXPECT_EQ(files.CreateDir("other").code(), StatusCode::kAlreadyExists);
  EXPECT_EQ(files.CreateDir("another").code(), StatusCode::kAlreadyExists);
  // A refused CreateDir leaves nothing behind in the base.
  EXPECT_FALSE(base.DirExists("other"));
}

}  // namespace
}  // namespace platform
