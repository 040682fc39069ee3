/*
 * Counts open files through one counter shared by the wrapper and every CountedFile it hands out.
 * Each wrapped file adds one, and closing or destroying it takes the one away. The limit check
 * reads this counter before each open.
 */
#include "platform/fakes/open_file_limit.h"

#include <string>

namespace platform {

namespace {

class CountedFile : public ByteFileWrapper {
 public:
  CountedFile(std::shared_ptr<int> open_files, std::unique_ptr<ByteFile> target)
      : ByteFileWrapper(std::move(target)), open_files_(std::move(open_files)) {
    ++*open_files_;
  }
  ~CountedFile() override { Release(); }

  Status Close() override {
    Release();
    return ByteFileWrapper::Close();
  }

 private:
  void Release() {
    // open_ makes the decrement happen once, so a Close followed by destruction counts the file
    // only once.
    if (open_) --*open_files_;
    open_ = false;
  }

  std::shared_ptr<int> open_files_;
  bool open_ = true;
};

}  // namespace

Status OpenFileLimit::CheckLimit(std::string_view name) const {
  // An open is allowed while fewer than max_open_ files are open: with a limit of 1 and one file
  // open the next open fails, and a limit of 0 refuses every open.
  if (*open_files_ < max_open_) return Status::Ok();
  return Status(StatusCode::kTooManyOpenFiles, std::string(name) + ": too many open files");
}

Status OpenFileLimit::Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckLimit(name); !status.ok()) return status;
  return FileSystemWrapper::Open(name, mode, file);
}

Status OpenFileLimit::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckLimit(name); !status.ok()) return status;
  return FileSystemWrapper::OpenRegular(name, file);
}

std::unique_ptr<ByteFile> OpenFileLimit::WrapFile(std::string_view /*name*/,
                                                  std::unique_ptr<ByteFile> file) {
  return std::make_unique<CountedFile>(open_files_, std::move(file));
}

}  // namespace platform
