/*
 * Maps errno values to StatusCode categories and builds messages of the form "context: detail".
 * PathError, used for names, checks whether the parent directory exists only when the error is
 * ENOENT, to tell kFileNotFound from kPathNotFound. HandleError, used for descriptors and
 * processes, has no name to check and turns EINVAL into kOther.
 */
#include "platform/posix/posix_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

StatusCode StatusCodeForErrno(int error_number, bool parent_exists) {
  switch (error_number) {
    case 0:
      return StatusCode::kOk;
    case ENOENT:
      // Only ENOENT depends on the parent: "NODIR/ABSENT" with NODIR missing is kPathNotFound,
      // while "ABSENT" in an existing current directory is kFileNotFound.
      return parent_exists ? StatusCode::kFileNotFound : StatusCode::kPathNotFound;
    case ENOTDIR:
      return StatusCode::kPathNotFound;
    case ELOOP:
      return StatusCode::kLinkLoop;
    case EISDIR:
      return StatusCode::kIsDirectory;
    case EMFILE:
    case ENFILE:
      return StatusCode::kTooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return StatusCode::kDiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return StatusCode::kBadFileName;
    case ENOMEM:
      return StatusCode::kOutOfMemory;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY:
    case ENOTEMPTY:
      return StatusCode::kAccessDenied;
    case EEXIST:
      return StatusCode::kAlreadyExists;
    case EIO:
    case EPIPE:
      return StatusCode::kIoError;
    default:
      // Any errno without a case here, such as EXDEV, EBADF or EOVERFLOW, falls to kOther.
      return StatusCode::kOther;
  }
}

Status ErrnoStatus(StatusCode code, std::string_view context, int error_number) {
  std::string message(context);
  message += ": ";
  // The system's "Broken pipe" does not tell an operator what happened.
  message += error_number == EPIPE ? "the pipe was closed by the program reading it"
                                   : std::strerror(error_number);
  return Status(code, std::move(message));
}

bool ParentDirectoryExists(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  // Built once from the view rather than shortened in place: GCC 12 takes
  // a string shortened and then assigned a literal for an overlapping copy.
  const std::string parent = slash == std::string_view::npos ? std::string(".")
                             : slash == 0                    ? std::string("/")
                                                             : std::string(path.substr(0, slash));
  struct stat info;
  // stat follows links, so a link to a directory counts as an existing parent.
  return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Status PathError(std::string_view context, std::string_view path, int error_number) {
  // The short circuit keeps the extra stat to ENOENT, the only error whose category depends on it.
  const bool parent_exists = error_number != ENOENT || ParentDirectoryExists(path);
  return ErrnoStatus(StatusCodeForErrno(error_number, parent_exists), context, error_number);
}

Status HandleError(std::string_view context, int error_number) {
  StatusCode code = StatusCodeForErrno(error_number, true);
  // On a handle, EINVAL is an unsuitable argument rather than a bad name, so the kBadFileName
  // mapping is kept for names alone.
  if (error_number == EINVAL) code = StatusCode::kOther;
  return ErrnoStatus(code, context, error_number);
}

}  // namespace platform
