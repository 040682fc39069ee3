// FileSystem: files and directories under DOS-style names.
//
// Every name that comes from configuration, a command line or a fixed
// work-file name goes through the implementation's name resolver:
//   - "\" and "/" both separate path components;
//   - a component that does not exist as spelled is matched without regard
//     to letter case in its directory ("TEMPX" finds "tempx");
//   - creating a file whose name matches an existing file without regard to
//     case reuses (truncates) that file instead of adding a second one.
// Failures come back as a Status; nothing here prints or exits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace platform {

// Symbolic links followed before a name counts as a loop, as the system
// itself does; the in-memory file system follows the same limit.
inline constexpr int kMaxLinkHops = 40;

// What kind of object a name or an open file is. kOther covers FIFOs,
// devices and sockets: things that may block or never end when read.
enum class FileKind { kRegular, kDirectory, kOther };

// Which file an open handle or a name stands for, whatever name reached it:
// two names with the same identity are the same file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// An open file read and written by byte count. Closing is idempotent and
// also happens on destruction.
class ByteFile {
 public:
  virtual ~ByteFile() = default;

  // Reads up to `n` bytes into `buffer`. At the end of the file `*got` is 0
  // and the status is ok: running out of data is not an error here.
  virtual Status Read(char* buffer, std::size_t n, std::size_t* got) = 0;

  // Writes all `n` bytes or fails; a write that could place only part of
  // the data fails with kDiskFull.
  virtual Status Write(const char* data, std::size_t n) = 0;

  // Moves the read/write position to `offset` bytes from the start.
  virtual Status Seek(std::uint64_t offset) = 0;

  virtual Status Size(std::uint64_t* size) = 0;

  virtual Status Close() = 0;

  // The kind and the identity of the open file. The defaults serve only
  // wrappers that never reach a real file; every file system overrides them.
  virtual FileKind Kind() { return FileKind::kRegular; }
  virtual FileIdentity Identity() { return {}; }

  Status Write(std::string_view data) { return Write(data.data(), data.size()); }
};

// An exclusive advisory lock, held until this object is destroyed or the
// process ends, whatever way it ends: a killed holder never leaves a lock
// behind, so a lock tells a live owner from what a dead one left.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

enum class LockTarget {
  kCreateFile,  // an ordinary file, created empty when missing
  kExisting,    // an existing ordinary file or directory
};

enum class OpenMode {
  kRead,       // existing file, read only
  kCreate,     // create, or truncate an existing file; write only
  kAppend,     // create when missing; writes go to the end
  kReadWrite,  // create when missing, keep the contents; read and write
  // Create a file that does not exist yet; write only. Fails with
  // kAlreadyExists when anything has the name, a symbolic link included
  // (dangling or not), and never follows a link.
  kCreateNew,
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Status Open(std::string_view name, OpenMode mode,
                      std::unique_ptr<ByteFile>* file) = 0;

  // True when `name` resolves to an existing ordinary file.
  virtual bool Exists(std::string_view name) = 0;

  virtual Status Delete(std::string_view name) = 0;

  // Renames `from` to `to`; fails when `to` exists.
  virtual Status Rename(std::string_view from, std::string_view to) = 0;

  // Fails with kAlreadyExists when the directory (or a file) is there,
  // kPathNotFound when its parent is missing.
  virtual Status CreateDir(std::string_view name) = 0;
  virtual Status RemoveDir(std::string_view name) = 0;

  // The names (without directory) of the ordinary files in `dir` that match
  // the DOS wildcard `pattern` ("*.*", "*.SRT", "A?.TXT"), without regard
  // to case. Directories and hidden entries are not listed.
  virtual Status List(std::string_view dir, std::string_view pattern,
                      std::vector<std::string>* names) = 0;

  // Opens an ordinary file for reading. A directory fails with
  // kIsDirectory, a FIFO, device or socket with kNotRegularFile, a loop of
  // symbolic links with kLinkLoop; opening never waits on a FIFO.
  virtual Status OpenRegular(std::string_view name, std::unique_ptr<ByteFile>* file) = 0;

  // The identity of the file `name` resolves to, links followed;
  // kFileNotFound or kPathNotFound when there is none.
  virtual Status Identify(std::string_view name, FileIdentity* identity) = 0;

  // Moves `from` over `to` in one step, so that `to` is never missing and
  // never half written. When `to` exists, `from` first takes its
  // permissions; when it does not, this is a plain move. `from` is flushed
  // to the disk before the move and the directory after it, so that a
  // crash leaves either the old or the new file, complete.
  virtual Status Replace(std::string_view from, std::string_view to) = 0;

  // The name of what `name` finally stands for once every symbolic link on
  // its last component is followed (a relative link target counts from the
  // link's directory); `name` itself when it is no link or does not exist.
  // A link to nothing gives the name it points to. kLinkLoop for a loop.
  virtual Status FollowLinks(std::string_view name, std::string* target) = 0;

  // How many names (hard links) the file `name` resolves to has.
  virtual Status CountLinks(std::string_view name, std::uint64_t* links) = 0;

  // Copies every byte of the file `from` into the existing file `to`,
  // which keeps its identity (and so every other name it has), and flushes
  // `to` to the disk. Not one step: a failure can leave `to` part written.
  virtual Status CopyInto(std::string_view from, std::string_view to) = 0;

  // The names of the directories in `dir` that match the DOS wildcard
  // `pattern`, as List does for files; a link to a directory is not listed.
  virtual Status ListDirs(std::string_view dir, std::string_view pattern,
                          std::vector<std::string>* names) = 0;

  // Removes every entry of the directory of `name` whose name equals the
  // last component of `name` without regard to ASCII letter case, except
  // directories: ordinary files, FIFOs and symbolic links themselves (never
  // what they point to). `*removed` counts them; finding none is ok.
  virtual Status DeleteEverySpelling(std::string_view name, int* removed) = 0;

  // Takes an exclusive lock on `name` without waiting: kLocked when another
  // holder, in this process or another, has it. A symbolic link is never
  // followed (kLinkLoop), so a planted link cannot create or lock a file
  // elsewhere.
  virtual Status TryLock(std::string_view name, LockTarget target,
                         std::unique_ptr<FileLock>* lock) = 0;
};

// True when the two names are the same without regard to (ASCII) letter
// case, as DOS compared file names.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// True when `name` matches the DOS wildcard `pattern` without regard to
// case. "*.*" matches every name, also one without a dot.
bool MatchesWildcard(std::string_view pattern, std::string_view name);

}  // namespace platform
