/*
 * Implements the file system over POSIX calls. Each operation first turns the DOS-style name into
 * a system path with Resolve, then calls the system on that path. errno becomes a Status through
 * PathError when a name is involved, so a missing file is told from a missing directory, and
 * through HandleError for a descriptor. Only Open (except for a new file), OpenRegular and
 * Identify let CON and NUL stand for devices. Open files come back as PosixByteFile objects owning
 * their descriptor; a lock comes back as a PosixFileLock whose descriptor holds the flock until it
 * is destroyed.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/dos_path.h"
#include "platform/posix/name_resolver.h"
#include "platform/posix/posix_byte_file.h"
#include "platform/posix/posix_error.h"

namespace platform {

namespace {

// Permissions of new files and directories before the umask, as any
// ordinary program creates them.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewDirectoryMode = 0777;

// kCreate truncates an existing file, and kReadWrite creates a missing one but keeps existing
// contents. kCreateNew fails with EEXIST when anything, a link included, already has the name.
int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    case OpenMode::kCreate: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kAppend: return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::kReadWrite: return O_RDWR | O_CREAT;
    case OpenMode::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  }
  // Reached only for a value outside the enumeration.
  return O_RDONLY;
}

// For example, ("open", "CONF.LST") gives "open CONF.LST", the start of the failure messages built
// from it.
std::string Context(std::string_view operation, std::string_view name) {
  std::string context(operation);
  context += ' ';
  context += name;
  return context;
}

// The piece in which CopyInto moves data.
constexpr std::size_t kCopyBufferSize = 64 * 1024;

// The directory that holds `path` ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
  // "CONF.LST" gives ".", "/x" gives "/", and "a/b/c" gives "a/b".
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string(kCurrentDirectory);
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Flushes what the system holds of `path` to the disk.
Status SyncPath(const std::string& path, int flags, std::string_view context) {
  // The flags say how the path is opened; a directory is opened with O_DIRECTORY only so fsync can
  // be called on it.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return PathError(context, path, errno);
  const int result = ::fsync(fd);
  // errno is saved before close, which may change it.
  const int error = errno;
  ::close(fd);
  // A file system that cannot flush a directory (EINVAL) has nothing to
  // flush: that is no failure of the replacement.
  if (result != 0 && error != EINVAL) return HandleError(context, error);
  return Status::Ok();
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat info;
  // stat follows links, so a link to a regular file counts; directories, devices and FIFOs do not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The lock lives as long as the open descriptor: the system drops it when
// the descriptor closes, also when the process is killed.
class PosixFileLock : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  // Closing the descriptor is what releases the flock taken in TryLock.
  ~PosixFileLock() override { ::close(fd_); }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
};

int LockOpenFlags(LockTarget target) {
  // O_NOFOLLOW makes a link at the lock name fail instead of locking its target, and O_NONBLOCK
  // keeps the open of a FIFO from waiting for a writer.
  const int common = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  // Only kCreateFile creates the file; any other target must already exist.
  return target == LockTarget::kCreateFile ? O_RDWR | O_CREAT | common : O_RDONLY | common;
}

bool IsListedEntry(const std::string& directory, const dirent& entry) {
  if (entry.d_name[0] == '.') return false;  // hidden, and "." and ".."
  // Entries that readdir reports as regular need no stat. Entries of unknown type, and links, are
  // checked with stat, so a link is listed when it leads to a regular file.
  if (entry.d_type == DT_REG) return true;
  if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return false;
  return IsOrdinaryFile(directory + "/" + entry.d_name);
}

// Directories only, never through a link, and not hidden ones.
bool IsListedDirectory(const std::string& directory, const dirent& entry) {
  if (entry.d_name[0] == '.') return false;
  struct stat info;
  const std::string path = directory + "/" + entry.d_name;
  // lstat rather than stat keeps links to directories out.
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Status PosixFileSystem::Open(std::string_view name, OpenMode mode,
                             std::unique_ptr<ByteFile>* file) {
  ResolvedName resolved;
  // A name meant for a new file never stands for a device.
  const DeviceNames devices =
      mode == OpenMode::kCreateNew ? DeviceNames::kAsFiles : DeviceNames::kAsDevices;
  if (Status status = Resolve(name, &resolved, devices); !status.ok()) return status;
  // The mode applies only when O_CREAT actually creates the file, and the umask still narrows it.
  const int fd = ::open(resolved.path.c_str(), OpenFlags(mode) | O_CLOEXEC, kNewFileMode);
  if (fd < 0) {
    return PathError(Context("open", name), resolved.path, errno);
  }
  struct stat info;
  // Opening a directory read-only succeeds, so the check comes after open and is reported as
  // EISDIR, that is kIsDirectory.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    return PathError(Context("open", name), resolved.path, EISDIR);
  }
  *file = std::make_unique<PosixByteFile>(fd, std::string(name));
  return Status::Ok();
}

bool PosixFileSystem::Exists(std::string_view name) {
  ResolvedName resolved;
  // Counts only regular files, following links; a name that cannot be resolved counts as absent.
  return Resolve(name, &resolved).ok() && IsOrdinaryFile(resolved.path);
}

Status PosixFileSystem::Delete(std::string_view name) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved); !status.ok()) return status;
  // unlink does not remove directories; RemoveDir handles those.
  if (::unlink(resolved.path.c_str()) != 0) {
    return PathError(Context("delete", name), resolved.path, errno);
  }
  return Status::Ok();
}

Status PosixFileSystem::Rename(std::string_view from, std::string_view to) {
  ResolvedName source;
  ResolvedName target;
  if (Status status = Resolve(from, &source); !status.ok()) return status;
  if (Status status = Resolve(to, &target); !status.ok()) return status;
  struct stat source_info;
  // lstat, so a link is renamed itself, not what it points to.
  if (::lstat(source.path.c_str(), &source_info) != 0) {
    return PathError(Context("rename", from), source.path, errno);
  }
  struct stat target_info;
  if (::lstat(target.path.c_str(), &target_info) == 0) {
    // The same device and inode means the resolver matched `to` to the very entry being renamed,
    // as with "conf.lst" to "CONF.LST", or that `to` is a hard link to the same file.
    const bool same_entry = source_info.st_dev == target_info.st_dev &&
                            source_info.st_ino == target_info.st_ino;
    // Only a change of letter case may rename a file onto itself; the
    // new spelling is then taken as given.
    if (!same_entry) return PathError(Context("rename to", to), target.path, EEXIST);
    const std::size_t slash = target.path.rfind('/');
    // The resolved directory part is kept with its trailing slash, and the last component is
    // replaced by the spelling of `to`. Renaming "conf.lst" to "CONF.LST" resolves the target to
    // "conf.lst", which is rebuilt here as "CONF.LST".
    target.path.resize(slash == std::string::npos ? 0 : slash + 1);
    target.path += LastComponent(to, rules_);
  }
  if (::rename(source.path.c_str(), target.path.c_str()) != 0) {
    return PathError(Context("rename to", to), target.path, errno);
  }
  return Status::Ok();
}

Status PosixFileSystem::CreateDir(std::string_view name) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved); !status.ok()) return status;
  // Mode 0777, less the umask.
  if (::mkdir(resolved.path.c_str(), kNewDirectoryMode) != 0) {
    return PathError(Context("create directory", name), resolved.path, errno);
  }
  return Status::Ok();
}

Status PosixFileSystem::RemoveDir(std::string_view name) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved); !status.ok()) return status;
  // A directory that still holds entries fails with ENOTEMPTY, reported as kAccessDenied.
  if (::rmdir(resolved.path.c_str()) != 0) {
    // What is missing here is a directory, whatever its parent.
    if (errno == ENOENT) {
      return ErrnoStatus(StatusCode::kPathNotFound, Context("remove directory", name), errno);
    }
    return PathError(Context("remove directory", name), resolved.path, errno);
  }
  return Status::Ok();
}

Status PosixFileSystem::List(std::string_view dir, std::string_view pattern,
                             std::vector<std::string>* names) {
  return ListWhere(dir, pattern, IsListedEntry, names);
}

Status PosixFileSystem::ListDirs(std::string_view dir, std::string_view pattern,
                                 std::vector<std::string>* names) {
  return ListWhere(dir, pattern, IsListedDirectory, names);
}

Status PosixFileSystem::ListWhere(std::string_view dir, std::string_view pattern,
                                  EntryFilter listed, std::vector<std::string>* names) {
  // Cleared first, so a failure leaves no names from an earlier call.
  names->clear();
  ResolvedName resolved;
  // An empty dir means the current directory.
  if (Status status = Resolve(dir.empty() ? kCurrentDirectory : dir, &resolved);
      !status.ok()) {
    return status;
  }
  DIR* directory = ::opendir(resolved.path.c_str());
  if (directory == nullptr) {
    // What is missing here is a directory, whatever its parent.
    if (errno == ENOENT) return ErrnoStatus(StatusCode::kPathNotFound, Context("list", dir), errno);
    return PathError(Context("list", dir), resolved.path, errno);
  }
  while (const dirent* entry = ::readdir(directory)) {
    if (MatchesWildcard(pattern, entry->d_name) && listed(resolved.path, *entry)) {
      // Only the entry name is stored, not the directory path.
      names->emplace_back(entry->d_name);
    }
  }
  ::closedir(directory);
  // readdir order depends on the file system, so the names are sorted by bytes.
  std::sort(names->begin(), names->end());
  return Status::Ok();
}


Status PosixFileSystem::OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved, DeviceNames::kAsDevices); !status.ok()) {
    return status;
  }
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never
  // come; the kind is checked before anything is read.
  const int fd = ::open(resolved.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return PathError(Context("open", name), resolved.path, errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return HandleError(Context("open", name), error);
  }
  // Devices such as "NUL", resolved to "/dev/null", end here as kNotRegularFile, as do FIFOs and
  // sockets.
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    if (S_ISDIR(info.st_mode)) return PathError(Context("open", name), resolved.path, EISDIR);
    return Status(StatusCode::kNotRegularFile, Context("open", name) + ": not a regular file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // O_NONBLOCK is cleared once the file is known to be regular, so the descriptor handed out is an
  // ordinary blocking one.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    return HandleError(Context("open", name), error);
  }
  *file = std::make_unique<PosixByteFile>(fd, std::string(name));
  return Status::Ok();
}

Status PosixFileSystem::Identify(std::string_view name, FileIdentity* identity) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved, DeviceNames::kAsDevices); !status.ok()) {
    return status;
  }
  struct stat info;
  // stat follows links, so a link and its target share one identity; equal device and inode
  // numbers mean the same file.
  if (::stat(resolved.path.c_str(), &info) != 0) {
    return PathError(Context("identify", name), resolved.path, errno);
  }
  *identity = FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                           static_cast<std::uint64_t>(info.st_ino)};
  return Status::Ok();
}

Status PosixFileSystem::Replace(std::string_view from, std::string_view to) {
  ResolvedName source;
  ResolvedName target;
  if (Status status = Resolve(from, &source); !status.ok()) return status;
  if (Status status = Resolve(to, &target); !status.ok()) return status;
  struct stat target_info;
  // When the target is a regular file, its permission bits are copied onto the source first, so
  // the file taking its place keeps them.
  if (::stat(target.path.c_str(), &target_info) == 0 && S_ISREG(target_info.st_mode)) {
    if (::chmod(source.path.c_str(), target_info.st_mode & ALLPERMS) != 0) {
      return PathError(Context("replace with", from), source.path, errno);
    }
  }
  // The new contents, and then the directory holding the source, are flushed before the rename, so
  // by the time the target name points at the new file its data is on disk.
  for (const auto& [path, flags] : {std::pair{source.path, O_RDONLY},
                                     std::pair{DirectoryOf(source.path), O_RDONLY | O_DIRECTORY}}) {
    if (Status status = SyncPath(path, flags, Context("replace with", from)); !status.ok()) {
      return status;
    }
  }
  if (::rename(source.path.c_str(), target.path.c_str()) != 0) {
    const int error = errno;
    // ENOENT may concern either name: if the source is gone the error is reported against it,
    // otherwise against the target.
    if (error == ENOENT && ::access(source.path.c_str(), F_OK) != 0) {
      return PathError(Context("replace with", from), source.path, error);
    }
    return PathError(Context("replace", to), target.path, error);
  }
  // Flushing the target's directory makes the rename itself durable.
  return SyncPath(DirectoryOf(target.path), O_RDONLY | O_DIRECTORY, Context("replace", to));
}

Status PosixFileSystem::FollowLinks(std::string_view name, std::string* target) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved); !status.ok()) return status;
  std::string path = resolved.path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    // The chain ends at the first path that is not a link, including one that does not exist, such
    // as the target of a dangling link.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = hop == 0 ? std::string(name) : path;
      return Status::Ok();
    }
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return PathError(Context("follow", name), path, errno);
    link.resize(static_cast<std::size_t>(length));
    // A relative target is taken from the link's own directory: a link "a/l" holding "../x" leads
    // to "a/../x".
    path = link.starts_with('/') ? link : DirectoryOf(path) + "/" + link;
  }
  // A chain still unfinished after kMaxLinkHops links is reported as ELOOP, that is kLinkLoop.
  return PathError(Context("follow", name), path, ELOOP);
}

Status PosixFileSystem::CountLinks(std::string_view name, std::uint64_t* links) {
  ResolvedName resolved;
  if (Status status = Resolve(name, &resolved); !status.ok()) return status;
  struct stat info;
  // stat counts the links of the file a link leads to, not of the link itself.
  if (::stat(resolved.path.c_str(), &info) != 0) {
    return PathError(Context("count links of", name), resolved.path, errno);
  }
  *links = static_cast<std::uint64_t>(info.st_nlink);
  return Status::Ok();
}

Status PosixFileSystem::CopyInto(std::string_view from, std::string_view to) {
  std::unique_ptr<ByteFile> source;
  // The source must be a regular file, so "NUL" and FIFOs are refused.
  if (Status status = OpenRegular(from, &source); !status.ok()) return status;
  ResolvedName target;
  if (Status status = Resolve(to, &target); !status.ok()) return status;
  // Without O_CREAT: the point is to keep the file that is there.
  const int fd = ::open(target.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  // A missing target fails here with kFileNotFound or kPathNotFound.
  if (fd < 0) return PathError(Context("copy into", to), target.path, errno);
  // destination owns the descriptor, so every early return below closes it.
  PosixByteFile destination(fd, std::string(to));
  std::vector<char> buffer(kCopyBufferSize);
  for (;;) {
    std::size_t got = 0;
    if (Status status = source->Read(buffer.data(), buffer.size(), &got); !status.ok()) {
      return status;
    }
    // Read fills the buffer unless the source has ended, so a count of 0 marks the end.
    if (got == 0) break;
    if (Status status = destination.Write(buffer.data(), got); !status.ok()) return status;
  }
  // The data is flushed before Close, so success means it is on disk.
  if (::fsync(fd) != 0) return HandleError(Context("flush", to), errno);
  // Close can still report an error of its own, and that becomes the result.
  return destination.Close();
}

Status PosixFileSystem::DeleteEverySpelling(std::string_view name, int* removed) {
  *removed = 0;
  const DosPath split = SplitDosPath(name, rules_);
  // A name ending in a separator has no leaf to match.
  if (split.Leaf().empty()) {
    return Status(StatusCode::kBadFileName, std::string(name) + ": bad file name");
  }
  ResolvedName directory;
  // Only the directory part is resolved; the leaf is then compared with every entry of that
  // directory.
  if (Status status = Resolve(split.Parent(), &directory); !status.ok()) return status;
  DIR* entries = ::opendir(directory.path.c_str());
  if (entries == nullptr) {
    if (errno == ENOENT) {
      return ErrnoStatus(StatusCode::kPathNotFound, Context("delete", name), errno);
    }
    return PathError(Context("delete", name), directory.path, errno);
  }
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(entries)) {
    // Names are collected and the directory closed before anything is unlinked. For example,
    // "DATA\CONF.LST" with "conf.lst" and "Conf.Lst" in "Data" deletes both and sets *removed to
    // 2.
    if (SameIgnoringCase(entry->d_name, split.Leaf())) matches.emplace_back(entry->d_name);
  }
  ::closedir(entries);
  for (const std::string& match : matches) {
    const std::string path = directory.path + "/" + match;
    struct stat info;
    // Directories are skipped, as are entries that vanished; lstat makes a link the entry to
    // delete, not its target.
    if (::lstat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) continue;
    if (::unlink(path.c_str()) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile: that is what was asked
      return PathError(Context("delete", name), path, errno);
    }
    ++*removed;
  }
  // No match at all is success, with *removed at 0.
  return Status::Ok();
}

Status PosixFileSystem::TryLock(std::string_view name, LockTarget target,
                                std::unique_ptr<FileLock>* lock) {
  ResolvedName resolved;
  // kAsFiles, so "NUL" names a file to lock, never "/dev/null".
  if (Status status = Resolve(name, &resolved, DeviceNames::kAsFiles); !status.ok()) {
    return status;
  }
  const int fd = ::open(resolved.path.c_str(), LockOpenFlags(target), kNewFileMode);
  if (fd < 0) return PathError(Context("lock", name), resolved.path, errno);
  struct stat info;
  // Directories may be locked unless a file is to be created; devices, FIFOs and sockets are
  // refused.
  if (::fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) ||
      (target == LockTarget::kCreateFile && !S_ISREG(info.st_mode))) {
    ::close(fd);
    return Status(StatusCode::kNotRegularFile, Context("lock", name) + ": not a regular file");
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      return Status(StatusCode::kLocked, Context("lock", name) + ": held by another run");
    }
    return ErrnoStatus(StatusCode::kIoError, Context("lock", name), error);
  }
  *lock = std::make_unique<PosixFileLock>(fd);
  return Status::Ok();
}

}  // namespace platform
