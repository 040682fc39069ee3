/*
 * Tests that writes stop at the limit and then fail, and that overwriting inside an existing file
 * uses none of the space.
 */
#include "platform/fakes/disk_space_limit.h"

#include <gtest/gtest.h>

#include "platform/fakes/mem_file_system.h"

namespace platform {
namespace {

TEST(DiskSpaceLimitTest, DiskFullWritesWhatFitsAndFails) {
  MemFileSystem base;
  DiskSpaceLimit fs(base, 5);
  std::unique_ptr<ByteFile> file;
  ASSERT_TRUE(fs.Open("out", OpenMode::kCreate, &file).ok());
  EXPECT_TRUE(file->Write("abc").ok());
  // "abc" used 3 of 5 bytes, so "defg" writes only "de" and fails.
  Status status = file->Write("defg");
  EXPECT_EQ(status.code(), StatusCode::kDiskFull);
  EXPECT_EQ(status.DosText(), "Disk full");
  EXPECT_EQ(base.FileContents("out"), "abcde");
}

TEST(DiskSpaceLimitTest, OverwritingTakesNoSpaceButAWriteNeverTakesMoreThanIsLeft) {
  MemFileSystem base;
  base.SetFile("data", "abcdef");
  DiskSpaceLimit fs(base, 2);
  std::unique_ptr<ByteFile> file;
  ASSERT_TRUE(fs.Open("data", OpenMode::kReadWrite, &file).ok());
  EXPECT_TRUE(file->Write("AB").ok());
  EXPECT_TRUE(file->Write("CD").ok());  // still two bytes left
  ASSERT_TRUE(file->Seek(6).ok());
  // At the end of the file with 2 bytes left, "gh" is written and "i" is refused.
  EXPECT_EQ(file->Write("ghi").code(), StatusCode::kDiskFull);
  EXPECT_EQ(base.FileContents("data"), "ABCDefgh");
}

}  // namespace
}  // namespace platform
