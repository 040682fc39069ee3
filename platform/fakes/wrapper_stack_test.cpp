/*
 * Tests pushing fault wrappers onto a stack over an in-memory file system after a file was already
 * opened. The latest push sees each call first, and a file opened earlier keeps the wrappers it
 * went through.
 */
#include "platform/fakes/wrapper_stack.h"

#include <gtest/gtest.h>

#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/named_file_faults.h"
#include "platform/fakes/open_file_limit.h"
#include "platform/fakes/status_matchers.h"

namespace platform {
namespace {

TEST(WrapperStackTest, FaultsPushedLaterJoinThoseBefore) {
  MemFileSystem base;
  base.SetFile("a", "1");
  base.SetFile("b", "2");
  WrapperStack files(base);
  std::unique_ptr<ByteFile> before;
  // Opened before any push, so this handle passes through no limit and does not take the one
  // handle allowed below.
  ASSERT_OK(files.Open("out", OpenMode::kCreate, &before));

  files.Push<NamedFileFaults>().FailOpensOf("a", StatusCode::kAccessDenied);
  OpenFileLimit& handles = files.Push<OpenFileLimit>(1);
  files.Push<DiskSpaceLimit>(2);
  std::unique_ptr<ByteFile> file;
  EXPECT_EQ(files.Open("a", OpenMode::kRead, &file).code(), StatusCode::kAccessDenied);
  EXPECT_EQ(handles.open_files(), 0);  // a refused open holds no handle
  ASSERT_OK(files.Open("c", OpenMode::kCreate, &file));
  // "c" holds the single handle the limit allows, so this open fails although "b" exists.
  EXPECT_EQ(files.OpenRegular("b", &before).code(), StatusCode::kTooManyOpenFiles);
  // With room for 2 bytes, the 3-byte write places "xy" and then fails.
  EXPECT_EQ(file->Write("xyz").code(), StatusCode::kDiskFull);
  EXPECT_EQ(base.FileContents("c"), "xy");
}

TEST(WrapperStackTest, AFileKeepsTheWrappersItWasOpenedThrough) {
  MemFileSystem base;
  WrapperStack files(base);
  std::unique_ptr<ByteFile> before;
  ASSERT_OK(files.Open("before", OpenMode::kCreate, &before));
  files.Push<DiskSpaceLimit>(0);
  EXPECT_OK(before->Write("free"));
  std::unique_ptr<ByteFile> after;
  ASSERT_OK(files.Open("after", OpenMode::kCreate, &after));
  EXPECT_EQ(after->Write("full").code(), StatusCode::kDiskFull);
  EXPECT_EQ(base.FileContents("before"), "free");
  EXPECT_EQ(base.FileContents("after"), "");
}

}  // namespace
}  // namespace platform
