// Status: the outcome of a platform call, carried as a value.
//
// The platform layer never prints and never exits; it reports what happened
// and the programs decide which message to show and which exit code to use.
// A failed status has a category (what a program needs to branch on) and a
// "context: detail" text (what a person needs to find the cause).
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class StatusCode {
  kOk,
  kFileNotFound,      // the directory exists, the file does not
  kPathNotFound,      // a directory of the path does not exist
  kTooManyOpenFiles,  // the open-file limit was reached
  kAccessDenied,
  kDiskFull,          // no space left, or a short write
  kBadFileName,       // an empty or malformed name
  kEndOfFile,         // a read that needed data found none
  kOutOfMemory,
  kAlreadyExists,
  kIoError,
  kNotRegularFile,  // a directory, FIFO, device or socket where a file is meant
  kLinkLoop,        // symbolic links that lead back to themselves
  kIsDirectory,     // a directory opened as a file
  kLocked,          // another holder has the lock
  kLineTooLong,     // a text line longer than a reader takes
  kOther,
};

// A status is never dropped unlooked-at: handle it, pass it up, or say
// with (void) why it does not matter.
class [[nodiscard]] Status {
 public:
  Status() = default;  // success
  Status(StatusCode code, std::string message)
      : code_(code), message_(std::move(message)) {}

  static Status Ok() { return Status(); }

  bool ok() const { return code_ == StatusCode::kOk; }
  StatusCode code() const { return code_; }
  // "context: detail"; empty for success.
  const std::string& message() const { return message_; }

  // The short name of the failure as the board operator knows it
  // ("File not found", "Disk full", ...); empty for success.
  std::string_view DosText() const;

 private:
  StatusCode code_ = StatusCode::kOk;
  std::string message_;
};

// The short failure name for a category.
std::string_view DosTextFor(StatusCode code);

}  // namespace platform
