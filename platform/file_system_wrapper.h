// FileSystemWrapper and ByteFileWrapper: forward every call to another
// file system or file, so that a subclass changes only the calls it needs
// (a fault injector, a recorder, a limit).
#pragma once

#include <memory>

#include "platform/file_system.h"

namespace platform {

class ByteFileWrapper : public ByteFile {
 public:
  explicit ByteFileWrapper(std::unique_ptr<ByteFile> target) : target_(std::move(target)) {}

  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    return target_->Read(buffer, n, got);
  }
  Status Write(const char* data, std::size_t n) override { return target_->Write(data, n); }
  using ByteFile::Write;
  Status Seek(std::uint64_t offset) override { return target_->Seek(offset); }
  Status Size(std::uint64_t* size) override { return target_->Size(size); }
  Status Close() override { return target_->Close(); }
  FileKind Kind() override { return target_->Kind(); }
  FileIdentity Identity() override { return target_->Identity(); }

  ByteFile& target() { return *target_; }

 private:
  std::unique_ptr<ByteFile> target_;
};

class FileSystemWrapper : public FileSystem {
 public:
  // `target` must outlive the wrapper.
  explicit FileSystemWrapper(FileSystem& target) : target_(&target) {}

  Status Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) override;
  bool Exists(std::string_view name) override { return target_->Exists(name); }
  Status Delete(std::string_view name) override { return target_->Delete(name); }
  Status Rename(std::string_view from, std::string_view to) override {
    return target_->Rename(from, to);
  }
  Status CreateDir(std::string_view name) override { return target_->CreateDir(name); }
  Status RemoveDir(std::string_view name) override { return target_->RemoveDir(name); }
  Status List(std::string_view dir, std::string_view pattern,
              std::vector<std::string>* names) override {
    return target_->List(dir, pattern, names);
  }
  Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) override;
  Status Identify(std::string_view name, FileIdentity* identity) override {
    return target_->Identify(name, identity);
  }
  Status Replace(std::string_view from, std::string_view to) override {
    return target_->Replace(from, to);
  }
  Status FollowLinks(std::string_view name, std::string* target) override {
    return target_->FollowLinks(name, target);
  }
  Status CountLinks(std::string_view name, std::uint64_t* links) override {
    return target_->CountLinks(name, links);
  }
  Status CopyInto(std::string_view from, std::string_view to) override {
    return target_->CopyInto(from, to);
  }
  Status ListDirs(std::string_view dir, std::string_view pattern,
                  std::vector<std::string>* names) override {
    return target_->ListDirs(dir, pattern, names);
  }
  Status DeleteEverySpelling(std::string_view name, int* removed) override {
    return target_->DeleteEverySpelling(name, removed);
  }
  Status TryLock(std::string_view name, LockTarget target,
                 std::unique_ptr<FileLock>* lock) override {
    return target_->TryLock(name, target, lock);
  }

  FileSystem& target() { return *target_; }

 protected:
  // Calls from now on go to `target`, which must outlive the wrapper;
  // files opened before keep the target they were opened through.
  void Retarget(FileSystem& target) { target_ = &target; }

  // Every file the two opens hand out passes through here; the default
  // hands it out as it is.
  virtual std::unique_ptr<ByteFile> WrapFile(std::string_view name, std::unique_ptr<ByteFile> file);

 private:
  FileSystem* target_;
};

}  // namespace platform
