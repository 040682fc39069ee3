/*
 * Keeps a test file system in memory. Files, directories and symbolic links sit in three maps
 * inside a shared State, keyed by an upper-case, "/"-joined name, and each entry keeps the
 * spelling it was first given. Every lookup first runs the name through Split, so letter case,
 * either separator and "." components do not matter. Open handles (MemFile) and locks
 * (MemFileLock) hold the same State through a shared_ptr and update its open count and
 * locked-inode set. Contents sit in a shared string, so a handle keeps its data across renames,
 * while opening in kCreate mode swaps in a fresh string. Test hooks such as SetFile, AddDir and
 * AddLink skip the name checks.
 */
#include "platform/fakes/mem_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "platform/dos_path.h"

namespace platform {

namespace {

// The device number every file of this file system shares.
constexpr std::uint64_t kMemDevice = 1;
// The piece in which CopyInto moves data.
constexpr std::size_t kCopyPiece = 4096;

// Example: "dir/./Data" gives display "dir/Data", key "DIR/DATA", parent_display "dir", parent_key
// "DIR" and leaf "Data".
struct PathParts {
  std::string key;      // upper case, "/" separated: how names are compared
  std::string display;  // as first spelled
  std::string parent_key;
  std::string parent_display;
  std::string leaf;  // last component as spelled
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A top-level relative name has an empty parent, and "/x" has parent "/". IsRoot treats both as
// the root. A name made only of "." components leaves every field empty.
PathParts Split(std::string_view name) {
  DosPath path = SplitDosPath(name);
  std::erase(path.components, ".");
  PathParts parts;
  const std::string prefix = path.absolute ? "/" : "";
  parts.display = prefix;
  parts.parent_display = prefix;
  for (std::size_t i = 0; i < path.components.size(); ++i) {
    // For absolute names the prefix already ends in "/", so no separator is added before the first
    // component, which gives "/a/b" and not "//a/b".
    if (i > 0) parts.display += '/';
    parts.display += path.components[i];
    if (i + 1 < path.components.size()) {
      if (i > 0) parts.parent_display += '/';
      parts.parent_display += path.components[i];
    }
  }
  if (!path.components.empty()) parts.leaf = path.components.back();
  parts.key = Upper(parts.display);
  parts.parent_key = Upper(parts.parent_display);
  return parts;
}

// The root has no entry in dirs, so it always exists and can never be created or removed.
bool IsRoot(const std::string& key) { return key.empty() || key == "/"; }

Status Failure(StatusCode code, std::string_view name, std::string_view detail) {
  return Status(code, std::string(name) + ": " + std::string(detail));
}

// Rejects names that IsAcceptableDosName refuses once the drive is stripped, and names with no
// last component, such as ".".
Status CheckName(std::string_view name) {
  if (!IsAcceptableDosName(WithoutDrive(name)) || Split(name).leaf.empty()) {
    return Failure(StatusCode::kBadFileName, name, "bad file name");
  }
  return Status::Ok();
}

}  // namespace

// The shared store behind the file system, its handles and its locks.
struct MemFileSystem::State {
  struct File {
    std::string display;
    // Shared so that open handles keep the string they were opened on, even after the entry is
    // renamed, replaced or deleted.
    std::shared_ptr<std::string> data;
    FileKind kind = FileKind::kRegular;
    std::uint64_t inode = 0;
  };
  struct Dir {
    std::string display;
    std::uint64_t inode = 0;
  };
  struct Link {
    std::string display;
    std::string target;  // a full name, as spelled
  };
  std::map<std::string, File> files;
  std::map<std::string, Dir> dirs;
  std::map<std::string, Link> links;
  // Files and directories draw from one counter starting at 1, so every inode is distinct and none
  // is reused.
  std::uint64_t next_inode = 1;

  int open_files = 0;
  // Counts every Open call, including calls that fail, because Open raises it before any check.
  // OpenRegular goes through Open and is counted too.
  int open_calls = 0;
  // Locks follow the file, not the name, as on the real system.
  std::set<std::uint64_t> locked_inodes;

  bool DirExists(const std::string& key) const { return IsRoot(key) || dirs.count(key) > 0; }
  bool AnyEntry(const std::string& key) const {
    return files.count(key) > 0 || dirs.count(key) > 0 || links.count(key) > 0;
  }
  // insert_or_assign replaces any file already under this key, giving it a new inode and empty
  // data. Handles on the old entry keep the old string.
  File& AddFile(const PathParts& parts, std::string contents, FileKind kind) {
    File file{parts.display, std::make_shared<std::string>(std::move(contents)), kind,
              next_inode++};
    return files.insert_or_assign(parts.key, std::move(file)).first->second;
  }
  // The name that `parts` stands for once links are followed.
  Status Follow(std::string_view name, PathParts* parts) const {
    // Each pass follows one link. A chain of up to kMaxLinkHops links ends at a name that is not a
    // link and returns Ok. A cycle such as a→b→a keeps finding links until the loop runs out and
    // fails with kLinkLoop. Follow does not check that the final name exists.
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
      auto link = links.find(parts->key);
      if (link == links.end()) return Status::Ok();
      *parts = Split(link->second.target);
    }
    return Failure(StatusCode::kLinkLoop, name, "too many symbolic links");
  }
};

namespace {

// A handle with its own position into the file's shared string. The mode decides whether it may
// read, write, or only append.
class MemFile : public ByteFile {
 public:
  MemFile(std::shared_ptr<MemFileSystem::State> state, std::string key,
          const MemFileSystem::State::File& file, OpenMode mode)
      : state_(std::move(state)),
        key_(std::move(key)),
        data_(file.data),
        kind_(file.kind),
        identity_{kMemDevice, file.inode},
        mode_(mode) {
    ++state_->open_files;
  }
  ~MemFile() override { (void)Close(); }

  Status Read(char* buffer, std::size_t n, std::size_t* got) override {
    *got = 0;
    if (!open_) return Status(StatusCode::kOther, key_ + ": read after close");
    // Only kRead and kReadWrite may read, so handles opened in create or append modes cannot read
    // back what they wrote.
    if (!Reads()) return Status(StatusCode::kAccessDenied, key_ + ": not open for reading");
    // A position at or past the end yields zero bytes and Ok. CopyInto relies on a zero count to
    // stop.
    std::size_t available = position_ < data_->size() ? data_->size() - position_ : 0;
    const std::size_t take = std::min(n, available);
    if (take > 0) std::memcpy(buffer, data_->data() + position_, take);
    position_ += take;
    *got = take;
    return Status::Ok();
  }

  Status Write(const char* data, std::size_t n) override {
    if (!open_) return Status(StatusCode::kOther, key_ + ": write after close");
    // Every mode other than kRead may write.
    if (mode_ == OpenMode::kRead) return Status(StatusCode::kAccessDenied, key_ + ": not open for writing");
    // Append always moves to the current end first, even after a Seek or after another handle has
    // made the file longer.
    if (mode_ == OpenMode::kAppend) position_ = data_->size();
    // A write after seeking past the end first fills the gap with zero bytes. Example: a 3-byte
    // file written at position 5 is padded to 5 bytes and then grows.
    if (position_ > data_->size()) data_->resize(position_, '\0');
    // Overwrites up to n existing bytes and inserts the rest. Example: "abc" written with "xy" at
    // 0 becomes "xyc", and then "01" at 3 gives "xyc01".
    data_->replace(position_, std::min(n, data_->size() - position_), data, n);
    position_ += n;
    return Status::Ok();
  }

  Status Seek(std::uint64_t offset) override {
    if (!open_) return Status(StatusCode::kOther, key_ + ": seek after close");
    // Any offset is accepted. Reads beyond the end return nothing, and writes there pad, as
    // described in Write.
    position_ = static_cast<std::size_t>(offset);
    return Status::Ok();
  }

  Status Size(std::uint64_t* size) override {
    if (!open_) return Status(StatusCode::kOther, key_ + ": size after close");
    *size = data_->size();
    return Status::Ok();
  }

  // Safe to call twice: the count drops only on the first call, and the destructor calls it again.
  Status Close() override {
    if (open_) {
      open_ = false;
      --state_->open_files;
    }
    return Status::Ok();
  }

  // A closed handle reports kOther and an empty identity, not the file's values.
  FileKind Kind() override { return open_ ? kind_ : FileKind::kOther; }
  FileIdentity Identity() override { return open_ ? identity_ : FileIdentity{}; }

 private:
  bool Reads() const { return mode_ == OpenMode::kRead || mode_ == OpenMode::kReadWrite; }

  std::shared_ptr<MemFileSystem::State> state_;
  std::string key_;
  std::shared_ptr<std::string> data_;
  FileKind kind_;
  FileIdentity identity_;
  OpenMode mode_;
  std::size_t position_ = 0;
  bool open_ = true;
};

// Holds one inode in locked_inodes. The destructor releases it, and copying is disabled so the
// inode is erased only once.
class MemFileLock : public FileLock {
 public:
  MemFileLock(std::shared_ptr<MemFileSystem::State> state, std::uint64_t inode)
      : state_(std::move(state)), inode_(inode) {}
  ~MemFileLock() override { state_->locked_inodes.erase(inode_); }
  MemFileLock(const MemFileLock&) = delete;
  MemFileLock& operator=(const MemFileLock&) = delete;

 private:
  std::shared_ptr<MemFileSystem::State> state_;
  std::uint64_t inode_;
};

}  // namespace

MemFileSystem::MemFileSystem() : state_(std::make_shared<State>()) {}
MemFileSystem::~MemFileSystem() = default;

// Checks run in order: name, parent directory, then mode. kCreateNew does not follow links, so a
// link's name counts as taken. The other modes follow links, check the target's directory again,
// refuse directories, and create a missing file in every mode except kRead.
Status MemFileSystem::Open(std::string_view name, OpenMode mode, std::unique_ptr<ByteFile>* file) {
  file->reset();
  ++state_->open_calls;
  PathParts parts = Split(name);
  if (Status status = CheckName(name); !status.ok()) return status;
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  if (mode == OpenMode::kCreateNew) {
    if (state_->AnyEntry(parts.key)) return Failure(StatusCode::kAlreadyExists, name, "exists");
    State::File& created = state_->AddFile(parts, "", FileKind::kRegular);
    *file = std::make_unique<MemFile>(state_, parts.key, created, mode);
    return Status::Ok();
  }
  if (Status status = state_->Follow(name, &parts); !status.ok()) return status;
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kFileNotFound, name, "link to a missing directory");
  }
  if (state_->dirs.count(parts.key)) return Failure(StatusCode::kIsDirectory, name, "is a directory");
  auto found = state_->files.find(parts.key);
  if (found == state_->files.end()) {
    if (mode == OpenMode::kRead) return Failure(StatusCode::kFileNotFound, name, "no such file");
    State::File& created = state_->AddFile(parts, "", FileKind::kRegular);
    *file = std::make_unique<MemFile>(state_, parts.key, created, mode);
    return Status::Ok();
  }
  // The inode stays the same; only the contents are replaced by a new empty string.
  if (mode == OpenMode::kCreate) {
    // A new handle sees an emptied file; an older handle keeps the old data.
    found->second.data = std::make_shared<std::string>();
  }
  *file = std::make_unique<MemFile>(state_, parts.key, found->second, mode);
  return Status::Ok();
}

// When the kind is wrong, the opened handle is destroyed on return, which closes it and restores
// the open count.
Status MemFileSystem::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  std::unique_ptr<ByteFile> opened;
  if (Status status = Open(name, OpenMode::kRead, &opened); !status.ok()) return status;
  if (opened->Kind() != FileKind::kRegular) {
    return Failure(StatusCode::kNotRegularFile, name, "not a regular file");
  }
  *file = std::move(opened);
  return Status::Ok();
}

// True only for a regular file reached after following links. Directories, special files, bad
// names and link loops give false. The parent directory is not checked.
bool MemFileSystem::Exists(std::string_view name) {
  PathParts parts = Split(name);
  if (!CheckName(name).ok() || !state_->Follow(name, &parts).ok()) return false;
  auto found = state_->files.find(parts.key);
  return found != state_->files.end() && found->second.kind == FileKind::kRegular;
}

Status MemFileSystem::Delete(std::string_view name) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  // Removes a link itself, never its target. Because of the short circuit, when a link and a file
  // share the key, only the link goes.
  if (state_->links.erase(parts.key) > 0 || state_->files.erase(parts.key) > 0) {
    return Status::Ok();
  }
  if (state_->dirs.count(parts.key)) return Failure(StatusCode::kIsDirectory, name, "is a directory");
  return Failure(StatusCode::kFileNotFound, name, "no such file");
}

// Moves a file or link entry with its inode and data. Directories cannot be renamed and give
// kFileNotFound. Example: renaming "a" to "A" keeps the key and only stores the new spelling.
Status MemFileSystem::Rename(std::string_view from, std::string_view to) {
  if (Status status = CheckName(from); !status.ok()) return status;
  if (Status status = CheckName(to); !status.ok()) return status;
  PathParts source = Split(from);
  PathParts target = Split(to);
  if (!state_->DirExists(source.parent_key)) {
    return Failure(StatusCode::kPathNotFound, from, "no such directory");
  }
  const bool is_link = state_->links.count(source.key) > 0;
  if (!is_link && state_->files.count(source.key) == 0) {
    return Failure(StatusCode::kFileNotFound, from, "no such file");
  }
  if (!state_->DirExists(target.parent_key)) {
    return Failure(StatusCode::kPathNotFound, to, "no such directory");
  }
  // Only a change of letter case may rename a file onto itself.
  if (target.key != source.key && state_->AnyEntry(target.key)) {
    return Failure(StatusCode::kAlreadyExists, to, "exists");
  }
  if (is_link) {
    State::Link moved = state_->links.extract(source.key).mapped();
    moved.display = target.display;
    state_->links.emplace(target.key, std::move(moved));
  } else {
    State::File moved = state_->files.extract(source.key).mapped();
    moved.display = target.display;
    state_->files.emplace(target.key, std::move(moved));
  }
  return Status::Ok();
}

// Overwrites any file at the target and removes a link there. Only a file entry can be the source,
// so a link source gives kFileNotFound. A target with the same key returns Ok without changing the
// spelling, unlike Rename.
Status MemFileSystem::Replace(std::string_view from, std::string_view to) {
  if (Status status = CheckName(from); !status.ok()) return status;
  if (Status status = CheckName(to); !status.ok()) return status;
  PathParts source = Split(from);
  PathParts target = Split(to);
  if (!state_->DirExists(source.parent_key)) {
    return Failure(StatusCode::kPathNotFound, from, "no such directory");
  }
  auto found = state_->files.find(source.key);
  if (found == state_->files.end()) return Failure(StatusCode::kFileNotFound, from, "no such file");
  if (!state_->DirExists(target.parent_key)) {
    return Failure(StatusCode::kPathNotFound, to, "no such directory");
  }
  if (state_->dirs.count(target.key)) return Failure(StatusCode::kIsDirectory, to, "is a directory");
  if (target.key == source.key) return Status::Ok();
  // The existing spelling of the target stays, as the resolver finds it.
  auto existing = state_->files.find(target.key);
  const std::string display =
      existing != state_->files.end() ? existing->second.display : target.display;
  State::File moved = state_->files.extract(found).mapped();
  moved.display = display;
  state_->links.erase(target.key);
  state_->files.insert_or_assign(target.key, std::move(moved));
  return Status::Ok();
}

// A name that is not a link comes back exactly as passed, not normalized. A link comes back as the
// resolved spelling.
Status MemFileSystem::FollowLinks(std::string_view name, std::string* target) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->links.count(parts.key)) {
    *target = std::string(name);
    return Status::Ok();
  }
  if (Status status = state_->Follow(name, &parts); !status.ok()) return status;
  *target = parts.display;
  return Status::Ok();
}

// Every file here has one name: links are symbolic ones.
Status MemFileSystem::CountLinks(std::string_view name, std::uint64_t* links) {
  // Only the existence check matters; the count is always 1.
  FileIdentity identity;
  if (Status status = Identify(name, &identity); !status.ok()) return status;
  *links = 1;
  return Status::Ok();
}

// The destination must already exist as a regular file. It is then emptied by the kCreate open and
// filled in kCopyPiece chunks until a read returns zero bytes. Example: a 10000-byte source copies
// as 4096, 4096 and 1808 bytes.
Status MemFileSystem::CopyInto(std::string_view from, std::string_view to) {
  std::unique_ptr<ByteFile> source;
  if (Status status = OpenRegular(from, &source); !status.ok()) return status;
  std::unique_ptr<ByteFile> destination;
  if (!Exists(to)) return Failure(StatusCode::kFileNotFound, to, "no such file");
  if (Status status = Open(to, OpenMode::kCreate, &destination); !status.ok()) return status;
  std::string buffer(kCopyPiece, '\0');
  for (;;) {
    std::size_t got = 0;
    if (Status status = source->Read(buffer.data(), buffer.size(), &got); !status.ok()) {
      return status;
    }
    if (got == 0) break;
    if (Status status = destination->Write(buffer.data(), got); !status.ok()) return status;
  }
  return destination->Close();
}

// Scans every directory and keeps those directly inside `dir` whose leaf matches the pattern and
// does not start with '.'. Results are sorted by spelling.
Status MemFileSystem::ListDirs(std::string_view dir, std::string_view pattern,
                               std::vector<std::string>* names) {
  names->clear();
  PathParts parts = Split(dir);
  if (!state_->DirExists(parts.key)) return Failure(StatusCode::kPathNotFound, dir, "no such directory");
  for (const auto& [key, entry] : state_->dirs) {
    const PathParts inner = Split(entry.display);
    if (inner.parent_key == parts.key && !inner.leaf.starts_with('.') &&
        MatchesWildcard(pattern, inner.leaf)) {
      names->push_back(inner.leaf);
    }
  }
  std::sort(names->begin(), names->end());
  return Status::Ok();
}

// The key matches at most one link and one file, so removed ends at 0, 1 or 2.
Status MemFileSystem::DeleteEverySpelling(std::string_view name, int* removed) {
  *removed = 0;
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  // Names are stored by their upper-case key, so every spelling is one entry.
  *removed += static_cast<int>(state_->links.erase(parts.key));
  *removed += static_cast<int>(state_->files.erase(parts.key));
  return Status::Ok();
}

// Follows links, and directories have an identity as well as files.
Status MemFileSystem::Identify(std::string_view name, FileIdentity* identity) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  if (Status status = state_->Follow(name, &parts); !status.ok()) return status;
  if (auto file = state_->files.find(parts.key); file != state_->files.end()) {
    *identity = FileIdentity{kMemDevice, file->second.inode};
    return Status::Ok();
  }
  if (auto dir = state_->dirs.find(parts.key); dir != state_->dirs.end()) {
    *identity = FileIdentity{kMemDevice, dir->second.inode};
    return Status::Ok();
  }
  return Failure(StatusCode::kFileNotFound, name, "no such file");
}

// Any file, directory or link under the name makes it fail, and the parent must already exist.
Status MemFileSystem::CreateDir(std::string_view name) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  if (state_->AnyEntry(parts.key)) return Failure(StatusCode::kAlreadyExists, name, "exists");
  state_->dirs.emplace(parts.key, State::Dir{parts.display, state_->next_inode++});
  return Status::Ok();
}

// A directory counts as non-empty when any key starts with its key plus "/". The slash keeps
// "A/BC" from counting as inside "A/B". A non-empty directory gives kAccessDenied.
Status MemFileSystem::RemoveDir(std::string_view name) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->dirs.count(parts.key)) return Failure(StatusCode::kPathNotFound, name, "no such directory");
  const std::string inside = parts.key + "/";
  auto holds = [&](const auto& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry.first.starts_with(inside); });
  };
  if (holds(state_->files) || holds(state_->dirs) || holds(state_->links)) {
    return Failure(StatusCode::kAccessDenied, name, "not empty");
  }
  state_->dirs.erase(parts.key);
  return Status::Ok();
}

// Lists regular files, and links whose target is a regular file, under the link's own name.
// Special files and names starting with '.' are left out. Results are sorted.
Status MemFileSystem::List(std::string_view dir, std::string_view pattern,
                           std::vector<std::string>* names) {
  names->clear();
  PathParts parts = Split(dir);
  if (!state_->DirExists(parts.key)) return Failure(StatusCode::kPathNotFound, dir, "no such directory");
  auto listed = [&](const std::string& display) {
    const PathParts entry = Split(display);
    if (entry.parent_key != parts.key || entry.leaf.starts_with('.')) return false;
    return MatchesWildcard(pattern, entry.leaf);
  };
  for (const auto& [key, file] : state_->files) {
    if (file.kind == FileKind::kRegular && listed(file.display)) {
      names->push_back(Split(file.display).leaf);
    }
  }
  // A link is listed as the file it leads to, when that is an ordinary file.
  for (const auto& [key, link] : state_->links) {
    // Following starts from the link's own parts, so chains and loops are handled as in Open.
    PathParts target = Split(link.display);
    if (listed(link.display) && state_->Follow(link.display, &target).ok()) {
      auto file = state_->files.find(target.key);
      if (file != state_->files.end() && file->second.kind == FileKind::kRegular) {
        names->push_back(Split(link.display).leaf);
      }
    }
  }
  std::sort(names->begin(), names->end());
  return Status::Ok();
}

// An existing file's shared string is overwritten, so open handles see the new contents, and its
// spelling and inode stay. No check is made for a valid name or an existing parent.
void MemFileSystem::SetFile(std::string_view name, std::string contents) {
  PathParts parts = Split(name);
  auto found = state_->files.find(parts.key);
  if (found != state_->files.end()) {
    *found->second.data = std::move(contents);
  } else {
    state_->AddFile(parts, std::move(contents), FileKind::kRegular);
  }
}

void MemFileSystem::AddSpecialFile(std::string_view name) {
  // Replaces any file under the name with an empty entry of kind kOther, which OpenRegular, Exists
  // and List refuse.
  state_->AddFile(Split(name), "", FileKind::kOther);
}

// Example: AddLink("dir/l", "t") stores the target "dir/t", while a top-level link keeps its
// target as given. Any link already under the name is replaced.
void MemFileSystem::AddLink(std::string_view name, std::string_view target) {
  PathParts parts = Split(name);
  // A relative target is relative to the link's own directory.
  std::string full(target);
  if (!SplitDosPath(target).absolute && !parts.parent_display.empty()) {
    full = parts.parent_display + "/" + full;
  }
  state_->links.insert_or_assign(parts.key, State::Link{parts.display, std::move(full)});
}

bool MemFileSystem::LinkExists(std::string_view name) const {
  return state_->links.count(Split(name).key) > 0;
}

// Looks only at file entries, without following links.
std::optional<std::string> MemFileSystem::FileContents(std::string_view name) const {
  auto found = state_->files.find(Split(name).key);
  if (found == state_->files.end()) return std::nullopt;
  return *found->second.data;
}

void MemFileSystem::AddDir(std::string_view name) {
  // Adds the directory and every missing parent.
  const DosPath path = SplitDosPath(name);
  std::string display = path.absolute ? "/" : "";
  for (const std::string& component : path.components) {
    // Skips the separator right after a leading "/", so "/a/b" is built as "/a" and then "/a/b".
    if (!display.empty() && display != "/") display += '/';
    display += component;
    PathParts level = Split(display);
    // Levels that already exist keep their spelling and inode. Example: "a/b/c" adds "a", "a/b"
    // and "a/b/c" when all three are missing.
    if (!state_->dirs.count(level.key)) {
      state_->dirs.emplace(level.key, State::Dir{level.display, state_->next_inode++});
    }
  }
}

bool MemFileSystem::DirExists(std::string_view name) const { return state_->DirExists(Split(name).key); }

// Includes special files, and sorts by spelling rather than by key.
std::vector<std::string> MemFileSystem::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [key, file] : state_->files) names.push_back(file.display);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> MemFileSystem::DirNames() const {
  std::vector<std::string> names;
  for (const auto& [key, dir] : state_->dirs) names.push_back(dir.display);
  std::sort(names.begin(), names.end());
  return names;
}

int MemFileSystem::open_files() const { return state_->open_files; }

int MemFileSystem::open_calls() const { return state_->open_calls; }

// Links are not followed. Directories may be locked except for kCreateFile, and a missing file is
// created for kCreateFile. Locks are kept per inode, so a second lock on the same file under any
// spelling or a later name fails with kLocked until the first MemFileLock is destroyed.
Status MemFileSystem::TryLock(std::string_view name, LockTarget target,
                              std::unique_ptr<FileLock>* lock) {
  if (Status status = CheckName(name); !status.ok()) return status;
  PathParts parts = Split(name);
  if (!state_->DirExists(parts.parent_key)) {
    return Failure(StatusCode::kPathNotFound, name, "no such directory");
  }
  if (state_->links.count(parts.key)) {
    return Failure(StatusCode::kLinkLoop, name, "a symbolic link is not followed");
  }
  std::uint64_t inode = 0;
  if (auto dir = state_->dirs.find(parts.key); dir != state_->dirs.end()) {
    if (target == LockTarget::kCreateFile) {
      return Failure(StatusCode::kIsDirectory, name, "is a directory");
    }
    inode = dir->second.inode;
  } else if (auto file = state_->files.find(parts.key); file != state_->files.end()) {
    if (file->second.kind != FileKind::kRegular) {
      return Failure(StatusCode::kNotRegularFile, name, "not a regular file");
    }
    inode = file->second.inode;
  } else if (target == LockTarget::kCreateFile) {
    inode = state_->AddFile(parts, "", FileKind::kRegular).inode;
  } else {
    return Failure(StatusCode::kFileNotFound, name, "no such file");
  }
  if (!state_->locked_inodes.insert(inode).second) {
    return Failure(StatusCode::kLocked, name, "held by another run");
  }
  *lock = std::make_unique<MemFileLock>(state_, inode);
  return Status::Ok();
}

}  // namespace platform
