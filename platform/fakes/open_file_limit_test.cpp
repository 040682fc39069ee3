/*
 * Tests that the limit blocks further opens, that a close frees a slot, and that destroying a file
 * without a close frees it too.
 */
#include "platform/fakes/open_file_limit.h"

#include <gtest/gtest.h>

#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/status_matchers.h"

namespace platform {
namespace {

TEST(OpenFileLimitTest, OpensBeyondTheLimitFailUntilAFileIsClosed) {
  MemFileSystem base;
  base.SetFile("a", "1");
  OpenFileLimit fs(base, 1);
  std::unique_ptr<ByteFile> first, second;
  EXPECT_TRUE(fs.Open("a", OpenMode::kRead, &first).ok());
  EXPECT_EQ(fs.Open("a", OpenMode::kRead, &second).code(), StatusCode::kTooManyOpenFiles);
  EXPECT_EQ(fs.OpenRegular("a", &second).code(), StatusCode::kTooManyOpenFiles);
  EXPECT_EQ(second, nullptr);
  EXPECT_OK(first->Close());
  EXPECT_TRUE(fs.Open("a", OpenMode::kRead, &second).ok());
  EXPECT_EQ(fs.open_files(), 1);
  second.reset();  // destroyed without a close
  EXPECT_EQ(fs.open_files(), 0);
  // The in-memory handle underneath was released as well, not only the wrapper's count.
  EXPECT_EQ(base.open_files(), 0);
}

}  // namespace
}  // namespace platform
