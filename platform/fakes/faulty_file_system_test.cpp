/*
 * Tests FaultyFileSystem over an in-memory file system that holds a file "data" and a directory
 * "dir". One test checks that each kind of call fails on its chosen use and on no other, and
 * another that a failed call leaves the base untouched. The others cover one-shot and every-call
 * failures and a Close that fails but still closes. Set-up steps inside an operation go straight
 * to the base, so they are not counted.
 */
#include "platform/fakes/faulty_file_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/status_matchers.h"

namespace platform {
namespace {

class FaultyFileSystemTest : public ::testing::Test {
 protected:
  FaultyFileSystemTest() {
    base.SetFile("data", "abc");
    base.AddDir("dir");
  }

  MemFileSystem base;
  FaultyFileSystem files{base};
};

TEST_F(FaultyFileSystemTest, TheChosenUseOfEachCallFailsAndOnlyThatOne) {
  std::unique_ptr<ByteFile> file;
  // The one file used by the file-level cases. Opening it before the loop does not matter, because
  // FailCall counts from the moment it is called.
  ASSERT_OK(files.Open("data", OpenMode::kReadWrite, &file));
  std::vector<std::string> names;
  FileIdentity identity;
  int removed = 0;
  char buffer[8];
  std::size_t got = 0;
  std::uint64_t size = 0;
  // Each operation can be repeated: it sets up what it uses up.
  struct Case {
    FileCall call;
    std::function<Status()> operation;
  } const cases[] = {
      {FileCall::kOpen, [&] { std::unique_ptr<ByteFile> f; return files.Open("data", OpenMode::kRead, &f); }},
      {FileCall::kOpenRegular, [&] { std::unique_ptr<ByteFile> f; return files.OpenRegular("data", &f); }},
      {FileCall::kDelete, [&] { base.SetFile("gone", ""); return files.Delete("gone"); }},
      {FileCall::kRename, [&] { base.SetFile("from", ""); (void)base.Delete("to"); return files.Rename("from", "to"); }},
      {FileCall::kCreateDir, [&] { (void)base.RemoveDir("new"); return files.CreateDir("new"); }},
      {FileCall::kRemoveDir, [&] { (void)base.CreateDir("old"); return files.RemoveDir("old"); }},
      {FileCall::kList, [&] { return files.List("", "*.*", &names); }},
      {FileCall::kIdentify, [&] { return files.Identify("data", &identity); }},
      {FileCall::kReplace, [&] { base.SetFile("fresh", ""); return files.Replace("fresh", "stale"); }},
      {FileCall::kDeleteEverySpelling, [&] { return files.DeleteEverySpelling("none", &removed); }},
      {FileCall::kTryLock, [&] { std::unique_ptr<FileLock> l; return files.TryLock("lock", LockTarget::kCreateFile, &l); }},
      {FileCall::kRead, [&] { return file->Read(buffer, sizeof buffer, &got); }},
      {FileCall::kWrite, [&] { return file->Write("x"); }},
      {FileCall::kSeek, [&] { return file->Seek(0); }},
      {FileCall::kSize, [&] { return file->Size(&size); }},
  };
  // Armed for the second use from now: the first run succeeds, the second fails with kIoError and
  // an "injected" message, and the third succeeds because the failure was one-shot.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.call));
    files.FailCall(c.call, 2, StatusCode::kIoError);
    EXPECT_OK(c.operation());
    const Status failed = c.operation();
    EXPECT_EQ(failed.code(), StatusCode::kIoError);
    EXPECT_NE(failed.message().find("injected"), std::string::npos) << failed.message();
    EXPECT_OK(c.operation());
  }
}

TEST_F(FaultyFileSystemTest, AFailedCallChangesNothing) {
  // The failure is returned before the base is reached, so "data" still exists.
  files.FailCall(FileCall::kDelete, 1, StatusCode::kAccessDenied);
  EXPECT_EQ(files.Delete("data").code(), StatusCode::kAccessDenied);
  EXPECT_TRUE(base.Exists("data"));
  files.FailCall(FileCall::kWrite, 1, StatusCode::kDiskFull);
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(files.Open("data", OpenMode::kAppend, &file));
  // The write never reaches the base, so the contents stay "abc".
  EXPECT_EQ(file->Write("more").code(), StatusCode::kDiskFull);
  EXPECT_EQ(base.FileContents("data"), "abc");
  files.FailCall(FileCall::kOpen, 1, StatusCode::kTooManyOpenFiles);
  std::unique_ptr<ByteFile> second;
  EXPECT_EQ(files.Open("data", OpenMode::kRead, &second).code(), StatusCode::kTooManyOpenFiles);
  // A failed open leaves the output null.
  EXPECT_EQ(second, nullptr);
  // Both the successful kAppend open and the failed one are counted.
  EXPECT_EQ(files.Calls(FileCall::kOpen), 2);
}

TEST_F(FaultyFileSystemTest, AChosenOpenFailsOnceAndEveryCallCanBeMadeToFail) {
  std::unique_ptr<ByteFile> first, second;
  // nth 2: the first open succeeds, the second fails, and the third succeeds again.
  files.FailCall(FileCall::kOpen, 2, StatusCode::kAccessDenied);
  EXPECT_OK(files.Open("data", OpenMode::kRead, &first));
  EXPECT_EQ(files.Open("data", OpenMode::kRead, &second).code(), StatusCode::kAccessDenied);
  EXPECT_OK(files.Open("data", OpenMode::kRead, &second));

  // Every CreateDir fails while this mode is on, and none of them creates anything.
  files.FailEveryCall(FileCall::kCreateDir, StatusCode::kAlreadyExists);
  EXPECT_EQ(files.CreateDir("new1").code(), StatusCode::kAlreadyExists);
  EXPECT_EQ(files.CreateDir("new2").code(), StatusCode::kAlreadyExists);
  EXPECT_FALSE(base.DirExists("new2"));
  // FailCall ends every-call mode. Two CreateDir calls have been made, so fail_at becomes 4, and
  // this third call succeeds.
  files.FailCall(FileCall::kCreateDir, 2, StatusCode::kAccessDenied);
  EXPECT_OK(files.CreateDir("new3"));
}

TEST_F(FaultyFileSystemTest, AFailedCloseStillClosesTheFile) {
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(files.Open("data", OpenMode::kRead, &file));
  files.FailCall(FileCall::kClose, 1, StatusCode::kDiskFull);
  EXPECT_EQ(file->Close().code(), StatusCode::kDiskFull);
  // The base reports no open files even though Close reported kDiskFull.
  EXPECT_EQ(base.open_files(), 0);
  // The second Close finds no pending failure, and the test expects closing the already-closed
  // file to succeed.
  EXPECT_OK(file->Close());
}

}  // namespace
}  // namespace platform
