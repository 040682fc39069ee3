/*
 * Checks the errno categories, the file-versus-path split for ENOENT, and that HandleError keeps
 * EINVAL out of kBadFileName.
 */
#include "platform/posix/posix_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

TEST(PosixErrorTest, ErrnoCategories) {
  struct Case {
    int error;
    StatusCode expected;
  } const cases[] = {
      {EMFILE, StatusCode::kTooManyOpenFiles}, {ENFILE, StatusCode::kTooManyOpenFiles},
      {ENOSPC, StatusCode::kDiskFull},         {EDQUOT, StatusCode::kDiskFull},
      {ENAMETOOLONG, StatusCode::kBadFileName}, {EINVAL, StatusCode::kBadFileName},
      {ENOMEM, StatusCode::kOutOfMemory},      {EACCES, StatusCode::kAccessDenied},
      {EPERM, StatusCode::kAccessDenied},      {ENOTEMPTY, StatusCode::kAccessDenied},
      {EEXIST, StatusCode::kAlreadyExists},    {ENOTDIR, StatusCode::kPathNotFound},
      {EIO, StatusCode::kIoError},             {EXDEV, StatusCode::kOther},
      {ELOOP, StatusCode::kLinkLoop},          {EISDIR, StatusCode::kIsDirectory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // parent_exists is true throughout, so the ENOENT split plays no part in these cases.
    EXPECT_EQ(StatusCodeForErrno(c.error, true), c.expected);
  }
}

TEST(PosixErrorTest, MissingEntryIsFileNotFoundInAnExistingDirectoryElsePathNotFound) {
  ScratchDirectory scratch;
  // "ABSENT" has no directory part, so its parent is "."; that exists, giving kFileNotFound.
  const Status file = PathError("open X", "ABSENT", ENOENT);
  EXPECT_EQ(file.code(), StatusCode::kFileNotFound);
  // The detail is the system's strerror text for ENOENT.
  EXPECT_EQ(file.message(), "open X: No such file or directory");
  EXPECT_EQ(file.DosText(), "File not found");
  EXPECT_EQ(PathError("open", scratch.path() + "/ABSENT", ENOENT).code(),
            StatusCode::kFileNotFound);
  // "NODIR" does not exist, so the same error becomes kPathNotFound.
  EXPECT_EQ(PathError("open", "NODIR/ABSENT", ENOENT).DosText(), "Path not found");
}

TEST(PosixErrorTest, AnInvalidArgumentOnAHandleIsNoBadFileName) {
  // StatusCodeForErrno alone would call EINVAL kBadFileName; on a handle it is kOther, while other
  // errors keep their category.
  EXPECT_EQ(HandleError("seek X", EINVAL).code(), StatusCode::kOther);
  EXPECT_EQ(HandleError("write X", ENOSPC).code(), StatusCode::kDiskFull);
}

}  // namespace
}  // namespace platform
