/*
 * Each file opened through DiskSpaceLimit is wrapped in a LimitedFile that shares the one space
 * counter. Each write is cut to the space left, and only the bytes by which the file actually grew
 * are taken from the counter.
 */
#include "platform/fakes/disk_space_limit.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform {

namespace {

class LimitedFile : public ByteFileWrapper {
 public:
  LimitedFile(std::shared_ptr<std::size_t> space_left, std::string name,
              std::unique_ptr<ByteFile> target)
      : ByteFileWrapper(std::move(target)), space_left_(std::move(space_left)), name_(std::move(name)) {}

  Status Write(const char* data, std::size_t n) override {
    // With 2 bytes left and 3 asked for, only 2 are written.
    const std::size_t take = std::min(n, *space_left_);
    std::uint64_t before = 0;
    if (Status status = target().Size(&before); !status.ok()) return status;
    if (Status status = ByteFileWrapper::Write(data, take); !status.ok()) return status;
    std::uint64_t after = before;
    if (Status status = target().Size(&after); !status.ok()) return status;
    // Growth is measured from Size before and after, so overwriting existing bytes costs nothing,
    // and a file that shrank counts as 0.
    const std::uint64_t grown = after > before ? after - before : 0;
    *space_left_ -= static_cast<std::size_t>(std::min<std::uint64_t>(*space_left_, grown));
    // The fitting bytes are already written when the cut-off remainder is reported as kDiskFull.
    if (take < n) return Status(StatusCode::kDiskFull, name_ + ": no space left");
    return Status::Ok();
  }
  using ByteFile::Write;

 private:
  std::shared_ptr<std::size_t> space_left_;
  std::string name_;
};

}  // namespace

std::unique_ptr<ByteFile> DiskSpaceLimit::WrapFile(std::string_view name,
                                                   std::unique_ptr<ByteFile> file) {
  return std::make_unique<LimitedFile>(space_left_, std::string(name), std::move(file));
}

}  // namespace platform
