/*
 * Injects faults by file name: each setter reduces the name to one key and stores a code, an
 * out-of-memory mark or a byte limit under it. Open and OpenRegular check the first two before
 * passing the call on. WrapFile puts a read-limiting layer around any opened file whose key has a
 * limit.
 */
#include "platform/fakes/named_file_faults.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "platform/dos_path.h"

namespace platform {

namespace {

// `name` as the in-memory file system keys it: "/" separated, "."
// components dropped, upper case.
std::string Key(std::string_view name) {
  DosPath path = SplitDosPath(name);
  // Dropping "." components makes "DIR\\.\\DATA" and "dir/data" give the same key, "DIR/DATA"; an
  // absolute name keeps a leading "/", so it keys apart from the relative one.
  std::erase(path.components, ".");
  std::string key = path.absolute ? "/" : "";
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    if (i > 0) key += '/';
    key += path.components[i];
  }
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

class FailingReads : public ByteFileWrapper {
 public:
  FailingReads(std::string name, std::size_t limit, std::unique_ptr<ByteFile> target)
      : ByteFileWrapper(std::move(target)), name_(std::move(name)), limit_(limit) {}

  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    // This check comes before the subtraction below, so limit_ - bytes_read_ is only taken while
    // positive. With a limit of 4 on "abcdef", a read of 10 gets 4 bytes and the next read fails
    // with none; a limit of 0 fails the first read.
    if (bytes_read_ >= limit_) return Status(StatusCode::kIoError, name_ + ": injected read error");
    Status status = ByteFileWrapper::Read(buffer, std::min(n, limit_ - bytes_read_), got);
    bytes_read_ += *got;
    return status;
  }

 private:
  std::string name_;
  std::size_t limit_;
  std::size_t bytes_read_ = 0;
};

}  // namespace

void NamedFileFaults::FailOpensOf(std::string_view name, StatusCode code) {
  failing_opens_[Key(name)] = code;
}

void NamedFileFaults::RunOutOfMemoryOpening(std::string_view name) {
  exhausting_opens_.insert(Key(name));
}

void NamedFileFaults::FailReadsOf(std::string_view name, std::size_t after_bytes) {
  read_limits_[Key(name)] = after_bytes;
}

Status NamedFileFaults::CheckOpen(std::string_view name) const {
  // The out-of-memory mark is tested first, so a name given both faults throws rather than
  // returning its code.
  if (exhausting_opens_.count(Key(name)) > 0) throw std::bad_alloc();
  auto failing = failing_opens_.find(Key(name));
  if (failing == failing_opens_.end()) return Status::Ok();
  return Status(failing->second, std::string(name) + ": injected open failure");
}

Status NamedFileFaults::Open(std::string_view name, OpenMode mode,
                             std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckOpen(name); !status.ok()) return status;
  return FileSystemWrapper::Open(name, mode, file);
}

Status NamedFileFaults::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckOpen(name); !status.ok()) return status;
  return FileSystemWrapper::OpenRegular(name, file);
}

std::unique_ptr<ByteFile> NamedFileFaults::WrapFile(std::string_view name,
                                                    std::unique_ptr<ByteFile> file) {
  auto limit = read_limits_.find(Key(name));
  // Each wrapped file keeps its own count of bytes read, so reopening the name starts again from
  // zero.
  if (limit == read_limits_.end()) return file;
  return std::make_unique<FailingReads>(std::string(name), limit->second, std::move(file));
}

}  // namespace platform
