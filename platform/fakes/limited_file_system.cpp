/*
 * Wraps another file system so a test can make it run out of open-file slots, disk space or
 * readable bytes. Open and OpenRegular refuse a new handle when the open limit is reached, and
 * otherwise pass the call on. WrapFile puts each handle it gets into a LimitedFile that holds the
 * same State through a shared_ptr. That handle raises the open count when built and lowers it
 * once, on Close or destruction. Writes spend the disk budget in State, and reads stop at a limit
 * looked up by normalized name when the handle is wrapped, so FailReadsOf affects only handles
 * wrapped afterwards.
 */
#include "platform/fakes/limited_file_system.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/dos_path.h"

namespace platform {

// Settings and counters shared by the file system and every LimitedFile it made: open_limit -1
// means no limit, an empty disk_space means unlimited space, and read_limits is keyed by
// FakeNameKey.
struct LimitedFileSystem::State {
  int open_files = 0;
  int open_limit = -1;
  std::optional<std::size_t> disk_space;
  std::map<std::string, std::size_t> read_limits;
};

namespace {

class LimitedFile : public ByteFileWrapper {
 public:
  LimitedFile(std::shared_ptr<LimitedFileSystem::State> state, std::string name,
              std::optional<std::size_t> read_limit, std::unique_ptr<ByteFile> target)
      : ByteFileWrapper(std::move(target)),
        state_(std::move(state)),
        name_(std::move(name)),
        read_limit_(read_limit) {
    // Counting starts at construction, so the handle counts as open until Close or destruction.
    ++state_->open_files;
  }
  ~LimitedFile() override { (void)Close(); }

  // Clips each read to the bytes still allowed. Once the limit is used up, every later read fails
  // with got at 0. Example: with a limit of 4 on a 6-byte file, an 8-byte read returns "abcd" and
  // the next read fails. A limit of 0 fails the first read.
  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    std::size_t take = n;
    if (read_limit_) {
      if (bytes_read_ >= *read_limit_) {
        return Status(StatusCode::kIoError, name_ + ": injected read error");
      }
      take = std::min(take, *read_limit_ - bytes_read_);
    }
    Status status = ByteFileWrapper::Read(buffer, take, got);
    bytes_read_ += *got;
    return status;
  }

  // Only the growth of the file is charged, measured by Size before and after the write, so
  // overwriting bytes in place costs nothing. Example with a budget of 5: writing "abc" costs 3;
  // writing "xy" at offset 0 costs 0; writing "0123" at offset 3 writes only "01", charges 2 and
  // returns kDiskFull.
  Status Write(const char* data, std::size_t n) override {
    if (!state_->disk_space) return ByteFileWrapper::Write(data, n);
    const std::size_t take = std::min(n, *state_->disk_space);
    std::uint64_t before = 0;
    (void)ByteFileWrapper::Size(&before);
    if (Status status = ByteFileWrapper::Write(data, take); !status.ok()) return status;
    std::uint64_t after = before;
    (void)ByteFileWrapper::Size(&after);
    const auto grows = static_cast<std::size_t>(after > before ? after - before : 0);
    *state_->disk_space -= std::min(*state_->disk_space, grows);
    if (take < n) return Status(StatusCode::kDiskFull, name_ + ": no space left");
    return Status::Ok();
  }
  using ByteFile::Write;

  // The open_ flag makes the count drop only once, even though the destructor calls Close again
  // after an explicit Close.
  Status Close() override {
    if (open_) {
      open_ = false;
      --state_->open_files;
    }
    return ByteFileWrapper::Close();
  }

 private:
  std::shared_ptr<LimitedFileSystem::State> state_;
  std::string name_;
  std::optional<std::size_t> read_limit_;
  std::size_t bytes_read_ = 0;
  bool open_ = true;
};

}  // namespace

// Drops "." components, joins the rest with "/", keeps a leading "/" for absolute names, and
// upper-cases the result. Example: "DIR\\.\\DATA" and "dir/data" both become "DIR/DATA".
std::string FakeNameKey(std::string_view name) {
  DosPath path = SplitDosPath(name);
  std::erase(path.components, ".");
  std::string key = path.absolute ? "/" : "";
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    if (i > 0) key += '/';
    key += path.components[i];
  }
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

LimitedFileSystem::LimitedFileSystem(FileSystem& target)
    : FileSystemWrapper(target), state_(std::make_shared<State>()) {}

void LimitedFileSystem::SetOpenLimit(int max_open) { state_->open_limit = max_open; }

void LimitedFileSystem::SetDiskSpace(std::size_t bytes) { state_->disk_space = bytes; }

void LimitedFileSystem::FailReadsOf(std::string_view name, std::size_t after_bytes) {
  state_->read_limits[FakeNameKey(name)] = after_bytes;
}

int LimitedFileSystem::open_files() const { return state_->open_files; }

// Only handles made by this wrapper are counted. A limit of 0 refuses every open.
Status LimitedFileSystem::CheckOpenLimit(std::string_view name) const {
  if (state_->open_limit >= 0 && state_->open_files >= state_->open_limit) {
    return Status(StatusCode::kTooManyOpenFiles, std::string(name) + ": too many open files");
  }
  return Status::Ok();
}

Status LimitedFileSystem::Open(std::string_view name, OpenMode mode,
                               std::unique_ptr<ByteFile>* file) {
  // Clearing first leaves the caller's pointer null when the limit refuses the open.
  file->reset();
  if (Status status = CheckOpenLimit(name); !status.ok()) return status;
  return FileSystemWrapper::Open(name, mode, file);
}

Status LimitedFileSystem::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  file->reset();
  if (Status status = CheckOpenLimit(name); !status.ok()) return status;
  return FileSystemWrapper::OpenRegular(name, file);
}

std::unique_ptr<ByteFile> LimitedFileSystem::WrapFile(std::string_view name,
                                                      std::unique_ptr<ByteFile> file) {
  std::optional<std::size_t> read_limit;
  // The limit is copied into the handle here, so later FailReadsOf calls do not change handles
  // already open.
  auto limit = state_->read_limits.find(FakeNameKey(name));
  if (limit != state_->read_limits.end()) read_limit = limit->second;
  return std::make_unique<LimitedFile>(state_, std::string(name), read_limit, std::move(file));
}

}  // namespace platform
