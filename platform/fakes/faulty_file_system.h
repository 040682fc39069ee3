// FaultyFileSystem: a FileSystemWrapper that makes a chosen call fail on
// its Nth use from now, or on every use, with a chosen code, for tests of
// error paths.
//
// Calls are counted per kind across the file system and every file it
// opened. A failed call does nothing else, except Close: the file is
// closed all the same and the failure reported, as a real close does.
#pragma once

#include <array>
#include <cstddef>

#include "platform/file_system_wrapper.h"

namespace platform {

enum class FileCall {
  kOpen,
  kOpenRegular,
  kDelete,
  kRename,
  kCreateDir,
  kRemoveDir,
  kList,
  kIdentify,
  kReplace,
  kDeleteEverySpelling,
  kTryLock,
  kRead,
  kWrite,
  kSeek,
  kSize,
  kClose,
};
inline constexpr std::size_t kFileCallKinds = static_cast<std::size_t>(FileCall::kClose) + 1;

class FaultyFileSystem : public FileSystemWrapper {
 public:
  explicit FaultyFileSystem(FileSystem& target) : FileSystemWrapper(target) {}

  // The `nth` use of `call` from now on (1 = the next) fails with `code`;
  // one pending failure per kind of call.
  void FailCall(FileCall call, int nth, StatusCode code);
  // Every use of `call` from now on fails with `code`.
  void FailEveryCall(FileCall call, StatusCode code);
  // Uses of `call` so far, failed ones included.
  int Calls(FileCall call) const;

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  Status Delete(std::string_view name) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status CreateDir(std::string_view name) override;
  Status RemoveDir(std::string_view name) override;
  Status List(std::string_view dir, std::string_view pattern,
              std::vector<std::string>* names) override;
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;
  Status Identify(std::string_view name, FileIdentity* identity) override;
  Status Replace(std::string_view from, std::string_view to) override;
  Status DeleteEverySpelling(std::string_view name, int* removed) override;
  Status TryLock(std::string_view name, LockTarget target,
                 std::unique_ptr<FileLock>* lock) override;

  // Counts the use of `call` and says how it fails: ok when it does not.
  Status Use(FileCall call, std::string_view name);

 protected:
  std::unique_ptr<ByteFile> WrapFile(std::string_view name, std::unique_ptr<ByteFile> file) override;

 private:
  struct Counter {
    int calls = 0;
    int fail_at = 0;  // the call number that fails; 0: none
    bool fail_every = false;
    StatusCode code = StatusCode::kOk;
  };
  std::array<Counter, kFileCallKinds> counters_{};
};

}  // namespace platform
