// PosixError: the one place where errno becomes a Status.
//
// Operations on names ask whether the directory that should hold the name
// exists, so that a missing file ("File not found") is told apart from a
// missing directory ("Path not found"). Messages read "context: detail",
// the detail being the system's text for the error.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace platform {

// The category of `error_number` for an operation on a name; ENOENT is
// kFileNotFound when `parent_exists` and kPathNotFound otherwise.
StatusCode StatusCodeForErrno(int error_number, bool parent_exists);

// A failed operation on the name `path` (as handed to the system).
Status PathError(std::string_view context, std::string_view path, int error_number);

// A failed operation on an open handle or a process: no name to examine,
// and an invalid argument is no bad file name here.
Status HandleError(std::string_view context, int error_number);

// A failure of the given category, with the system's text for the error.
Status ErrnoStatus(StatusCode code, std::string_view context, int error_number);

// True when the directory that would hold `path` exists.
bool ParentDirectoryExists(std::string_view path);

}  // namespace platform
