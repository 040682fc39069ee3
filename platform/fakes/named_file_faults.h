// NamedFileFaults: a FileSystemWrapper that makes the opens or the reads
// of chosen files fail, for tests of one bad file among good ones.
//
// Names match as the resolver matches them: without regard to letter
// case, "\" and "/" alike, "." components left out.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "platform/file_system_wrapper.h"

namespace platform {

class NamedFileFaults : public FileSystemWrapper {
 public:
  // `target` must outlive the wrapper.
  explicit NamedFileFaults(FileSystem& target) : FileSystemWrapper(target) {}

  // Every open of `name` from now on fails with `code`.
  void FailOpensOf(std::string_view name, StatusCode code);
  // Every open of `name` from now on runs out of memory: it throws
  // std::bad_alloc, as an allocation in a real open may.
  void RunOutOfMemoryOpening(std::string_view name);
  // Reads of `name`, opened from now on, fail with kIoError once
  // `after_bytes` bytes were read; the read that reaches the mark stops
  // short at it.
  void FailReadsOf(std::string_view name, std::size_t after_bytes);

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;

 protected:
  std::unique_ptr<ByteFile> WrapFile(std::string_view name, std::unique_ptr<ByteFile> file) override;

 private:
  Status CheckOpen(std::string_view name) const;

  std::map<std::string, StatusCode> failing_opens_;
  std::set<std::string> exhausting_opens_;
  std::map<std::string, std::size_t> read_limits_;
};

}  // namespace platform
