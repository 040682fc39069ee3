/*
 * Each call on the file system, and each call on a file opened through it, goes through Use. Use
 * counts the call under its FileCall kind and returns the injected failure when that count reaches
 * the armed number or every-call mode is on. A failing call returns before the wrapped file system
 * sees it, so nothing changes; Close is the one exception. Opened files get a FaultyFile from
 * WrapFile that holds a reference to this file system, so the file system must outlive them.
 */
#include "platform/fakes/faulty_file_system.h"

#include <string>

namespace platform {

namespace {

class FaultyFile : public ByteFileWrapper {
 public:
  FaultyFile(FaultyFileSystem& files, std::string name, std::unique_ptr<ByteFile> target)
      : ByteFileWrapper(std::move(target)), files_(files), name_(std::move(name)) {}

  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    if (Status status = files_.Use(FileCall::kRead, name_); !status.ok()) return status;
    return ByteFileWrapper::Read(buffer, n, got);
  }
  Status Write(const char* data, std::size_t n) override {
    if (Status status = files_.Use(FileCall::kWrite, name_); !status.ok()) return status;
    return ByteFileWrapper::Write(data, n);
  }
  using ByteFile::Write;
  Status Seek(std::uint64_t offset) override {
    if (Status status = files_.Use(FileCall::kSeek, name_); !status.ok()) return status;
    return ByteFileWrapper::Seek(offset);
  }
  Status Size(std::uint64_t* size) override {
    if (Status status = files_.Use(FileCall::kSize, name_); !status.ok()) return status;
    return ByteFileWrapper::Size(size);
  }
  // The target is closed even when the close is made to fail; the injected status takes precedence
  // over the real one.
  Status Close() override {
    Status injected = files_.Use(FileCall::kClose, name_);
    Status closed = ByteFileWrapper::Close();
    return injected.ok() ? closed : injected;
  }

 private:
  FaultyFileSystem& files_;
  std::string name_;
};

}  // namespace

void FaultyFileSystem::FailCall(FileCall call, int nth, StatusCode code) {
  Counter& counter = counters_[static_cast<std::size_t>(call)];
  // Counted from now: after 4 calls, nth 2 sets fail_at to 6, so the sixth use fails. This also
  // ends every-call mode and replaces any earlier pending failure of this kind.
  counter.fail_at = counter.calls + nth;
  counter.fail_every = false;
  counter.code = code;
}

void FaultyFileSystem::FailEveryCall(FileCall call, StatusCode code) {
  Counter& counter = counters_[static_cast<std::size_t>(call)];
  // fail_at 0 never matches, because the count is at least 1 once incremented.
  counter.fail_at = 0;
  counter.fail_every = true;
  counter.code = code;
}

int FaultyFileSystem::Calls(FileCall call) const {
  return counters_[static_cast<std::size_t>(call)].calls;
}

Status FaultyFileSystem::Use(FileCall call, std::string_view name) {
  Counter& counter = counters_[static_cast<std::size_t>(call)];
  // The count goes up before the check, so failed uses are counted too.
  if (++counter.calls != counter.fail_at && !counter.fail_every) return Status::Ok();
  // Clearing fail_at makes a chosen failure happen only once; every-call mode keeps failing.
  counter.fail_at = 0;
  return Status(counter.code, std::string(name) + ": injected failure");
}

Status FaultyFileSystem::Open(std::string_view name, OpenMode mode,
                              std::unique_ptr<ByteFile>* file) {
  // Reset before the check, so a failed open leaves the output null.
  file->reset();
  if (Status status = Use(FileCall::kOpen, name); !status.ok()) return status;
  return FileSystemWrapper::Open(name, mode, file);
}

Status FaultyFileSystem::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  // Reset before the check for the same reason as in Open.
  file->reset();
  if (Status status = Use(FileCall::kOpenRegular, name); !status.ok()) return status;
  return FileSystemWrapper::OpenRegular(name, file);
}

Status FaultyFileSystem::Delete(std::string_view name) {
  if (Status status = Use(FileCall::kDelete, name); !status.ok()) return status;
  return FileSystemWrapper::Delete(name);
}

Status FaultyFileSystem::Rename(std::string_view from, std::string_view to) {
  // Rename and Replace report the failure under the source name.
  if (Status status = Use(FileCall::kRename, from); !status.ok()) return status;
  return FileSystemWrapper::Rename(from, to);
}

Status FaultyFileSystem::CreateDir(std::string_view name) {
  if (Status status = Use(FileCall::kCreateDir, name); !status.ok()) return status;
  return FileSystemWrapper::CreateDir(name);
}

Status FaultyFileSystem::RemoveDir(std::string_view name) {
  if (Status status = Use(FileCall::kRemoveDir, name); !status.ok()) return status;
  return FileSystemWrapper::RemoveDir(name);
}

Status FaultyFileSystem::List(std::string_view dir, std::string_view pattern,
                              std::vector<std::string>* names) {
  // Cleared first, so a failed List returns no names.
  names->clear();
  if (Status status = Use(FileCall::kList, dir); !status.ok()) return status;
  return FileSystemWrapper::List(dir, pattern, names);
}

Status FaultyFileSystem::Identify(std::string_view name, FileIdentity* identity) {
  if (Status status = Use(FileCall::kIdentify, name); !status.ok()) return status;
  return FileSystemWrapper::Identify(name, identity);
}

Status FaultyFileSystem::Replace(std::string_view from, std::string_view to) {
  if (Status status = Use(FileCall::kReplace, from); !status.ok()) return status;
  return FileSystemWrapper::Replace(from, to);
}

Status FaultyFileSystem::DeleteEverySpelling(std::string_view name, int* removed) {
  *removed = 0;
  if (Status status = Use(FileCall::kDeleteEverySpelling, name); !status.ok()) return status;
  return FileSystemWrapper::DeleteEverySpelling(name, removed);
}

std::unique_ptr<ByteFile> FaultyFileSystem::WrapFile(std::string_view name,
                                                     std::unique_ptr<ByteFile> file) {
  // Files opened through this file system are wrapped so that their reads, writes, seeks, sizes
  // and closes share its counters.
  return std::make_unique<FaultyFile>(*this, std::string(name), std::move(file));
}

Status FaultyFileSystem::TryLock(std::string_view name, LockTarget target,
                                 std::unique_ptr<FileLock>* lock) {
  if (Status status = Use(FileCall::kTryLock, name); !status.ok()) return status;
  return FileSystemWrapper::TryLock(name, target, lock);
}

}  // namespace platform
