/*
 * Maps each status category to the short failure name a board operator knows, and lets a Status
 * give the name for its own code. Success maps to an empty text, and the names depend only on the
 * category, never on the message.
 */
#include "platform/status.h"

namespace platform {

std::string_view DosTextFor(StatusCode code) {
  switch (code) {
    case StatusCode::kOk: return "";
    case StatusCode::kFileNotFound: return "File not found";
    case StatusCode::kPathNotFound: return "Path not found";
    case StatusCode::kTooManyOpenFiles: return "Too many files";
    case StatusCode::kAccessDenied: return "Permission denied";
    case StatusCode::kDiskFull: return "Disk full";
    case StatusCode::kBadFileName: return "Bad file name";
    case StatusCode::kEndOfFile: return "Input past end of file";
    case StatusCode::kOutOfMemory: return "Out of memory";
    case StatusCode::kAlreadyExists: return "File already exists";
    case StatusCode::kIoError: return "Device I/O error";
    case StatusCode::kNotRegularFile: return "Not a regular file";
    case StatusCode::kLinkLoop: return "Too many symbolic links";
    case StatusCode::kIsDirectory: return "Is a directory";
    case StatusCode::kLocked: return "Lock violation";
    case StatusCode::kLineTooLong: return "Line too long";
    case StatusCode::kOther: return "Illegal function call";
  }
  // A code outside the listed enumerators, as a cast integer can produce, falls out of the switch
  // and gets the same text as kOther.
  return "Illegal function call";
}

std::string_view Status::DosText() const { return DosTextFor(code_); }

}  // namespace platform
