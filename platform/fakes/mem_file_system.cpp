#include "platform/fakes/mem_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {

namespace {

struct PathParts {
  std::string key;      // upper case, "/" separated: how names are compared
  std::string display;  // as first spelled
  std::string parent_key;
  std::string leaf;  // last component as spelled
};

PathParts Split(std::string_view name) {
  PathParts parts;
  bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
  std::vector<std::string> components;
  std::string current;
  auto flush = [&] {
    if (!current.empty() && current != ".") components.push_back(current);
    current.clear();
  };
  for (char c : name) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      current += c;
    }
  }
  flush();
  std::string prefix = absolute ? "/" : "";
  parts.display = prefix;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (i > 0) parts.display += '/';
    parts.display += components[i];
  }
  if (!components.empty()) parts.leaf = components.back();
  std::string parent_display = prefix;
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    if (i > 0) parent_display += '/';
    parent_display += components[i];
  }
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  parts.key = upper(parts.display);
  parts.parent_key = upper(parent_display);
  return parts;
}

bool IsRoot(const std::string& key) { return key.empty() || key == "/"; }

}  // namespace

struct MemFileSystem::State {
  struct File {
    std::string display;
    std::shared_ptr<std::string> data;
  };
  std::map<std::string, File> files;
  std::map<std::string, std::string> dirs;  // key -> display

  int open_files = 0;
  int open_calls = 0;
  int fail_open_countdown = 0;  // 0: none pending
  StatusCode fail_open_code = StatusCode::kOk;
  std::map<std::string, StatusCode> failing_names;
  int open_limit = -1;
  std::optional<std::size_t> disk_space;
  std::map<std::string, std::size_t> read_limits;
  StatusCode create_dir_failure = StatusCode::kOk;

  bool DirExists(const std::string& key) const { return IsRoot(key) || dirs.count(key) > 0; }
};

namespace {

class MemFile : public ByteFile {
 public:
  MemFile(std::shared_ptr<MemFileSystem::State> state, std::string key,
          std::shared_ptr<std::string> data, OpenMode mode)
      : state_(std::move(state)), key_(std::move(key)), data_(std::move(data)), mode_(mode) {
    ++state_->open_files;
    auto limit = state_->read_limits.find(key_);
    if (limit != state_->read_limits.end()) read_limit_ = limit->second;
  }
  ~MemFile() override { Close(); }

  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    if (!open_) return Status(StatusCode::kOther, key_ + ": read after close");
    if (mode_ == OpenMode::kCreate || mode_ == OpenMode::kAppend) {
      return Status(StatusCode::kAccessDenied, key_ + ": not open for reading");
    }
    std::size_t available = position_ < data_->size() ? data_->size() - position_ : 0;
    std::size_t take = std::min(n, available);
    if (read_limit_) {
      if (bytes_read_ >= *read_limit_) {
        return Status(StatusCode::kIoError, key_ + ": injected read error");
      }
      take = std::min(take, *read_limit_ - bytes_read_);
    }
    if (take > 0) std::memcpy(buffer, data_->data() + position_, take);
    position_ += take;
    bytes_read_ += take;
    *got = take;
    return Status::Ok();
  }

  Status Write(const char* data, std::size_t n) override {
    if (!open_) return Status(StatusCode::kOther, key_ + ": write after close");
    if (mode_ == OpenMode::kRead) return Status(StatusCode::kAccessDenied, key_ + ": not open for writing");
    if (mode_ == OpenMode::kAppend) position_ = data_->size();
    std::size_t take = n;
    if (state_->disk_space) take = std::min(n, *state_->disk_space);
    if (position_ > data_->size()) data_->resize(position_, '\0');
    std::size_t grows = position_ + take > data_->size() ? position_ + take - data_->size() : 0;
    data_->replace(position_, std::min(take, data_->size() - position_), data, take);
    position_ += take;
    if (state_->disk_space) *state_->disk_space -= std::min(*state_->disk_space, grows);
    if (take < n) return Status(StatusCode::kDiskFull, key_ + ": no space left");
    return Status::Ok();
  }

  Status Seek(std::uint64_t offset) override {
    position_ = static_cast<std::size_t>(offset);
    return Status::Ok();
  }

  Status Size(std::uint64_t* size) override {
    *size = data_->size();
    return Status::Ok();
  }

  Status Close() override {
    if (open_) {
      open_ = false;
      --state_->open_files;
    }
    return Status::Ok();
  }

 private:
  std::shared_ptr<MemFileSystem::State> state_;
  std::string key_;
  std::shared_ptr<std::string> data_;
  OpenMode mode_;
  std::size_t position_ = 0;
  std::size_t bytes_read_ = 0;
  std::optional<std::size_t> read_limit_;
  bool open_ = true;
};

}  // namespace

MemFileSystem::MemFileSystem() : state_(std::make_shared<State>()) {}
MemFileSystem::~MemFileSystem() = default;

Status MemFileSystem::Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) {
  file->reset();
  ++state_->open_calls;
  PathParts parts = Split(name);
  if (state_->fail_open_countdown > 0 && --state_->fail_open_countdown == 0) {
    return Status(state_->fail_open_code, std::string(name) + ": injected open failure");
  }
  auto failing = state_->failing_names.find(parts.key);
  if (failing != state_->failing_names.end()) {
    return Status(failing->second, std::string(name) + ": injected open failure");
  }
  if (parts.leaf.empty()) return Status(StatusCode::kBadFileName, std::string(name) + ": no file name");
  if (state_->open_limit >= 0 && state_->open_files >= state_->open_limit) {
    return Status(StatusCode::kTooManyOpenFiles, std::string(name) + ": too many open files");
  }
  if (!state_->DirExists(parts.parent_key)) {
    return Status(StatusCode::kPathNotFound, std::string(name) + ": no such directory");
  }
  if (state_->dirs.count(parts.key)) {
    return Status(StatusCode::kAccessDenied, std::string(name) + ": is a directory");
  }
  auto found = state_->files.find(parts.key);
  if (found == state_->files.end()) {
    if (mode == OpenMode::kRead) {
      return Status(StatusCode::kFileNotFound, std::string(name) + ": no such file");
    }
    found = state_->files
                .emplace(parts.key, State::File{parts.display, std::make_shared<std::string>()})
                .first;
  } else if (mode == OpenMode::kCreate) {
    // A new handle sees an emptied file; an older handle keeps the old data.
    found->second.data = std::make_shared<std::string>();
  }
  *file = std::make_unique<MemFile>(state_, parts.key, found->second.data, mode);
  return Status::Ok();
}

bool MemFileSystem::Exists(std::string_view name) { return state_->files.count(Split(name).key) > 0; }

Status MemFileSystem::Delete(std::string_view name) {
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Status(StatusCode::kPathNotFound, std::string(name) + ": no such directory");
  }
  if (state_->files.erase(parts.key) == 0) {
    return Status(StatusCode::kFileNotFound, std::string(name) + ": no such file");
  }
  return Status::Ok();
}

Status MemFileSystem::Rename(std::string_view from, std::string_view to) {
  PathParts source = Split(from);
  PathParts target = Split(to);
  auto found = state_->files.find(source.key);
  if (found == state_->files.end()) {
    return Status(StatusCode::kFileNotFound, std::string(from) + ": no such file");
  }
  if (!state_->DirExists(target.parent_key)) {
    return Status(StatusCode::kPathNotFound, std::string(to) + ": no such directory");
  }
  if (state_->files.count(target.key) || state_->dirs.count(target.key)) {
    return Status(StatusCode::kAccessDenied, std::string(to) + ": exists");
  }
  State::File moved = found->second;
  moved.display = target.display;
  state_->files.erase(found);
  state_->files.emplace(target.key, moved);
  return Status::Ok();
}

Status MemFileSystem::CreateDir(std::string_view name) {
  PathParts parts = Split(name);
  if (state_->create_dir_failure != StatusCode::kOk) {
    return Status(state_->create_dir_failure, std::string(name) + ": injected failure");
  }
  if (parts.leaf.empty()) return Status(StatusCode::kBadFileName, std::string(name) + ": no name");
  if (!state_->DirExists(parts.parent_key)) {
    return Status(StatusCode::kPathNotFound, std::string(name) + ": no such directory");
  }
  if (state_->dirs.count(parts.key) || state_->files.count(parts.key)) {
    return Status(StatusCode::kAlreadyExists, std::string(name) + ": exists");
  }
  state_->dirs.emplace(parts.key, parts.display);
  return Status::Ok();
}

Status MemFileSystem::RemoveDir(std::string_view name) {
  PathParts parts = Split(name);
  if (!state_->dirs.count(parts.key)) {
    return Status(StatusCode::kPathNotFound, std::string(name) + ": no such directory");
  }
  std::string inside = parts.key + "/";
  for (const auto& [key, file] : state_->files) {
    if (key.rfind(inside, 0) == 0) return Status(StatusCode::kAccessDenied, std::string(name) + ": not empty");
  }
  for (const auto& [key, display] : state_->dirs) {
    if (key.rfind(inside, 0) == 0) return Status(StatusCode::kAccessDenied, std::string(name) + ": not empty");
  }
  state_->dirs.erase(parts.key);
  return Status::Ok();
}

Status MemFileSystem::List(std::string_view dir, std::string_view pattern,
                           std::vector<std::string>* names) {
  names->clear();
  PathParts parts = Split(dir);
  if (!state_->DirExists(parts.key)) {
    return Status(StatusCode::kPathNotFound, std::string(dir) + ": no such directory");
  }
  for (const auto& [key, file] : state_->files) {
    PathParts entry = Split(file.display);
    if (entry.parent_key == parts.key && MatchesWildcard(pattern, entry.leaf)) {
      names->push_back(entry.leaf);
    }
  }
  return Status::Ok();
}

void MemFileSystem::SetFile(std::string_view name, std::string contents) {
  PathParts parts = Split(name);
  auto found = state_->files.find(parts.key);
  if (found != state_->files.end()) {
    *found->second.data = std::move(contents);
  } else {
    state_->files.emplace(parts.key,
                          State::File{parts.display, std::make_shared<std::string>(std::move(contents))});
  }
}

std::optional<std::string> MemFileSystem::FileContents(std::string_view name) const {
  auto found = state_->files.find(Split(name).key);
  if (found == state_->files.end()) return std::nullopt;
  return *found->second.data;
}

void MemFileSystem::AddDir(std::string_view name) {
  // Adds the directory and every missing parent.
  PathParts parts = Split(name);
  std::string display;
  std::string_view rest = parts.display;
  if (!rest.empty() && rest[0] == '/') {
    display = "/";
    rest.remove_prefix(1);
  }
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view component = rest.substr(0, slash);
    if (!display.empty() && display != "/") display += '/';
    display += component;
    PathParts level = Split(display);
    state_->dirs.emplace(level.key, level.display);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
}

bool MemFileSystem::DirExists(std::string_view name) const { return state_->DirExists(Split(name).key); }

std::vector<std::string> MemFileSystem::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [key, file] : state_->files) names.push_back(file.display);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> MemFileSystem::DirNames() const {
  std::vector<std::string> names;
  for (const auto& [key, display] : state_->dirs) names.push_back(display);
  std::sort(names.begin(), names.end());
  return names;
}

void MemFileSystem::FailOpenNumber(int nth, StatusCode code) {
  state_->fail_open_countdown = nth;
  state_->fail_open_code = code;
}

void MemFileSystem::FailOpensOf(std::string_view name, StatusCode code) {
  state_->failing_names[Split(name).key] = code;
}

void MemFileSystem::SetOpenLimit(int max_open) { state_->open_limit = max_open; }

void MemFileSystem::SetDiskSpace(std::size_t bytes) { state_->disk_space = bytes; }

void MemFileSystem::FailReadsOf(std::string_view name, std::size_t after_bytes) {
  state_->read_limits[Split(name).key] = after_bytes;
}

void MemFileSystem::FailCreateDir(StatusCode code) { state_->create_dir_failure = code; }

int MemFileSystem::open_files() const { return state_->open_files; }

int MemFileSystem::open_calls() const { return state_->open_calls; }

}  // namespace platform
