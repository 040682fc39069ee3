// One suite run against both file systems: the in-memory one that program
// tests use must behave as the real one does, status codes included.
#include "platform/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fakes/faulty_file_system.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/status_matchers.h"
#include "platform/posix/posix_file_system.h"
#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

// Each world sets up what the FileSystem interface cannot make itself:
// symbolic links and FIFOs.
struct MemWorld {
  MemFileSystem files;
  void AddLink(const std::string& name, const std::string& target) { files.AddLink(name, target); }
  // The FIFO is made as a special file of the in-memory system.
  void AddFifo(const std::string& name) { files.AddSpecialFile(name); }
  bool HasLink(const std::string& name) { return files.LinkExists(name); }
};

// The in-memory file system seen through the fault injector with no fault
// set: every call and every file must pass through unchanged.
struct WrappedWorld {
  MemFileSystem base;
  // Declared after `base`, so `base` is built first and outlives the wrapper that refers to it.
  FaultyFileSystem files{base};
  // Links, FIFOs and link checks go to `base` directly, so only the calls under test pass through
  // the wrapper.
  void AddLink(const std::string& name, const std::string& target) { base.AddLink(name, target); }
  void AddFifo(const std::string& name) { base.AddSpecialFile(name); }
  bool HasLink(const std::string& name) { return base.LinkExists(name); }
};

struct PosixWorld {
  // Declared before `files`, so it is made first and destroyed last.
  ScratchDirectory scratch;
  PosixFileSystem files;
  void AddLink(const std::string& name, const std::string& target) {
    // The target is stored as given, so a relative target counts from the link's own directory,
    // and the link may point at nothing.
    ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
  }
  // Mode 0600 lets only the owner read and write; mkfifo makes the FIFO without opening it, so
  // nothing waits here.
  void AddFifo(const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0) << name; }
  bool HasLink(const std::string& name) {
    struct stat info;
    // lstat looks at the name itself without following it, so a dangling link still counts.
    return ::lstat(name.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  }
};

template <typename World>
class FileSystemContractTest : public ::testing::Test {
 protected:
  // Every world names its file system `files`; the tests reach it only through the FileSystem
  // interface.
  FileSystem& files() { return world.files; }

  // On failure the ASSERTs stop only this helper; the calling test goes on with whatever was made.
  void Make(std::string_view name, std::string_view contents) {
    std::unique_ptr<ByteFile> file;
    ASSERT_OK(files().Open(name, OpenMode::kCreate, &file));
    ASSERT_OK(file->Write(contents));
    ASSERT_OK(file->Close());
  }

  // The contents, or the failure's short text.
  std::string ReadAll(std::string_view name) {
    std::unique_ptr<ByteFile> file;
    if (Status status = files().Open(name, OpenMode::kRead, &file); !status.ok()) {
      // Returning the DOS text lets a test compare a missing file with "File not found" as if it
      // were contents.
      return std::string(status.DosText());
    }
    // A single Read of up to 256 bytes; the string is then shrunk to what arrived.
    std::string contents(256, '\0');
    std::size_t got = 0;
    if (Status status = file->Read(contents.data(), contents.size(), &got); !status.ok()) {
      return std::string(status.DosText());
    }
    contents.resize(got);
    return contents;
  }

  // By default this lists the current directory with a pattern that matches every name.
  std::vector<std::string> List(std::string_view dir = "", std::string_view pattern = "*.*") {
    std::vector<std::string> names;
    EXPECT_OK(files().List(dir, pattern, &names));
    return names;
  }

  World world;
};

using Worlds = ::testing::Types<MemWorld, WrappedWorld, PosixWorld>;
class WorldNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    // A plain runtime if works because every branch returns a string; the names label the three
    // instantiations in test output.
    if (std::is_same_v<T, MemWorld>) return "Memory";
    if (std::is_same_v<T, WrappedWorld>) return "Wrapped";
    return "Posix";
  }
};
// Runs every TYPED_TEST below once per world, so the in-memory, wrapped and POSIX file systems
// face the same expectations.
TYPED_TEST_SUITE(FileSystemContractTest, Worlds, WorldNames);

TYPED_TEST(FileSystemContractTest, ReadWriteSeekSizeAndAppend) {
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(this->files().Open("LOG", OpenMode::kAppend, &file));
  ASSERT_OK(file->Write("one"));
  // A second kAppend open under another spelling reaches the same file and writes after "one".
  ASSERT_OK(this->files().Open("log", OpenMode::kAppend, &file));
  ASSERT_OK(file->Write("two"));
  ASSERT_OK(file->Close());
  EXPECT_EQ(this->ReadAll("Log"), "onetwo");

  ASSERT_OK(this->files().Open("LOG", OpenMode::kReadWrite, &file));
  ASSERT_OK(file->Seek(3));
  // Overwrites bytes 3 to 5 and extends the file by one byte, giving the 7 bytes "oneTWO!".
  ASSERT_OK(file->Write("TWO!"));
  // Position 9 leaves bytes 7 and 8 unwritten; "end" fills bytes 9 to 11, so the size becomes 12.
  ASSERT_OK(file->Seek(9));
  ASSERT_OK(file->Write("end"));  // past the end: the gap reads as zero bytes
  std::uint64_t size = 0;
  ASSERT_OK(file->Size(&size));
  EXPECT_EQ(size, 12u);
  ASSERT_OK(file->Seek(0));
  char buffer[32];
  std::size_t got = 0;
  ASSERT_OK(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(std::string(buffer, got), std::string("oneTWO!\0\0end", 12));
  ASSERT_OK(file->Read(buffer, sizeof buffer, &got));
  EXPECT_EQ(got, 0u);  // the end of the file is no error
  EXPECT_EQ(file->Kind(), FileKind::kRegular);
  ASSERT_OK(file->Close());
  // A second Close is still ok; only the other calls on a closed file fail, with kOther.
  EXPECT_OK(file->Close());
  EXPECT_EQ(file->Write("late").code(), StatusCode::kOther);

  // kCreate opens write only and empties the file, so reading fails and the later read finds
  // nothing.
  ASSERT_OK(this->files().Open("log", OpenMode::kCreate, &file));
  EXPECT_EQ(file->Read(buffer, sizeof buffer, &got).code(), StatusCode::kAccessDenied);
  ASSERT_OK(this->files().Open("log", OpenMode::kRead, &file));
  EXPECT_EQ(file->Write("x").code(), StatusCode::kAccessDenied);
  EXPECT_EQ(this->ReadAll("log"), "");  // emptied by the create
}

TYPED_TEST(FileSystemContractTest, CreatingReusesANameThatDiffersOnlyInCase) {
  this->Make("tempx", "old contents");
  this->Make("TEMPX", "new");
  // Only the first spelling remains: the second create truncated and reused "tempx" instead of
  // adding "TEMPX".
  EXPECT_EQ(this->List(), std::vector<std::string>{"tempx"});
  EXPECT_EQ(this->ReadAll("TempX"), "new");
  EXPECT_TRUE(this->files().Exists("TEMPX"));
}

TYPED_TEST(FileSystemContractTest, EachFailureHasItsCode) {
  this->Make("present", "");
  this->Make("other", "");
  ASSERT_OK(this->files().CreateDir("dir"));
  ASSERT_OK(this->files().CreateDir("full"));
  this->Make("full/inside", "");
  FileSystem& files = this->files();
  // Also checks that a handle comes back exactly when the open succeeds.
  auto open = [&](std::string_view name, OpenMode mode) {
    std::unique_ptr<ByteFile> file;
    Status status = files.Open(name, mode, &file);
    EXPECT_EQ(file != nullptr, status.ok()) << name;
    return status;
  };
  std::vector<std::string> names;
  // Every call in the table runs while the array is built, in the order written, before any
  // expectation is checked. A path through the ordinary file "present" gives kPathNotFound, not
  // kFileNotFound.
  struct Case {
    const char* what;
    Status status;
    StatusCode expected;
  } const cases[] = {
      {"open missing", open("absent", OpenMode::kRead), StatusCode::kFileNotFound},
      {"open in missing dir", open("NODIR\\ABSENT", OpenMode::kRead), StatusCode::kPathNotFound},
      {"create in missing dir", open("NODIR\\NEW", OpenMode::kCreate), StatusCode::kPathNotFound},
      {"open below a file", open("PRESENT\\X", OpenMode::kRead), StatusCode::kPathNotFound},
      {"read a directory", open("DIR", OpenMode::kRead), StatusCode::kIsDirectory},
      {"create a directory", open("DIR", OpenMode::kCreate), StatusCode::kIsDirectory},
      {"empty name", open("", OpenMode::kCreate), StatusCode::kBadFileName},
      {"wildcard in name", open("A*B", OpenMode::kCreate), StatusCode::kBadFileName},
      {"wildcard read", open("A?B", OpenMode::kRead), StatusCode::kBadFileName},
      {"control character", open("A\tB", OpenMode::kCreate), StatusCode::kBadFileName},
      {"delete missing", files.Delete("absent"), StatusCode::kFileNotFound},
      {"delete in missing dir", files.Delete("NODIR/X"), StatusCode::kPathNotFound},
      {"delete a directory", files.Delete("dir"), StatusCode::kIsDirectory},
      {"rename missing", files.Rename("absent", "new"), StatusCode::kFileNotFound},
      {"rename onto a file", files.Rename("present", "OTHER"), StatusCode::kAlreadyExists},
      {"rename onto a directory", files.Rename("present", "DIR"), StatusCode::kAlreadyExists},
      {"rename into missing dir", files.Rename("present", "NODIR/X"), StatusCode::kPathNotFound},
      {"rename to a bad name", files.Rename("present", "A|B"), StatusCode::kBadFileName},
      {"create dir twice", files.CreateDir("DIR"), StatusCode::kAlreadyExists},
      {"create dir over a file", files.CreateDir("present"), StatusCode::kAlreadyExists},
      {"create dir in missing dir", files.CreateDir("NODIR/D"), StatusCode::kPathNotFound},
      {"remove missing dir", files.RemoveDir("NODIR"), StatusCode::kPathNotFound},
      {"remove a file as dir", files.RemoveDir("present"), StatusCode::kPathNotFound},
      {"remove full dir", files.RemoveDir("FULL"), StatusCode::kAccessDenied},
      {"list missing dir", files.List("NODIR", "*.*", &names), StatusCode::kPathNotFound},
      {"list a file as dir", files.List("present", "*.*", &names), StatusCode::kPathNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.code(), c.expected) << c.what << ": " << c.status.message();
    // A failure always carries a message, and success never does.
    EXPECT_EQ(c.status.message().empty(), c.status.ok()) << c.what;
  }
  EXPECT_TRUE(files.Exists("present"));  // nothing above harmed it
  EXPECT_FALSE(files.Exists("dir"));     // not an ordinary file
}

TYPED_TEST(FileSystemContractTest, RenameMovesAndChangesLetterCase) {
  ASSERT_OK(this->files().CreateDir("work"));
  this->Make("thold", "records");
  ASSERT_OK(this->files().Rename("THOLD", "WORK\\Renamed"));
  // The listing keeps the spelling passed to Rename, not a case-folded form.
  EXPECT_EQ(this->List("work"), std::vector<std::string>{"Renamed"});
  // A change of letter case renames the file onto itself, in its new spelling.
  ASSERT_OK(this->files().Rename("work/renamed", "work/RENAMED"));
  EXPECT_EQ(this->List("work"), std::vector<std::string>{"RENAMED"});
  EXPECT_EQ(this->ReadAll("work/renamed"), "records");
  // Delete finds the file under yet another spelling.
  ASSERT_OK(this->files().Delete("work/Renamed"));
  EXPECT_TRUE(this->List("work").empty());
  ASSERT_OK(this->files().RemoveDir("WORK"));
  // Once removed, the directory is simply missing, so a second RemoveDir reports kPathNotFound.
  EXPECT_EQ(this->files().RemoveDir("WORK").code(), StatusCode::kPathNotFound);
}

TYPED_TEST(FileSystemContractTest, ListShowsOrdinaryFilesInByteOrder) {
  ASSERT_OK(this->files().CreateDir("Work"));
  // The dot-first name is hidden and must not be listed; the others differ in case and length to
  // test both the pattern and the order.
  for (const char* name : {"b.SRT", "A.srt", "c.txt", "B2.SRT", ".hidden.SRT", "_1.SRT"}) {
    this->Make(std::string("Work/") + name, "");
  }
  ASSERT_OK(this->files().CreateDir("work/DIR.SRT"));
  // The directory, the FIFO and the dangling link all match "*.SRT" but are no ordinary files, so
  // they are left out. LINK.SRT reaches an ordinary file and is listed.
  this->world.AddFifo("Work/FIFO.SRT");
  this->world.AddLink("Work/LINK.SRT", "b.SRT");
  this->world.AddLink("Work/DEAD.SRT", "gone");
  // Byte order, not case-folded order: upper-case letters sort before "_", which sorts before
  // lower case, so "b.SRT" comes last.
  EXPECT_EQ(this->List("WORK", "*.SRT"),
            (std::vector<std::string>{"A.srt", "B2.SRT", "LINK.SRT", "_1.SRT", "b.SRT"}));
  // "?" stands for exactly one character, so "B2.SRT" and "_1.SRT" drop out. The trailing
  // backslash on the directory is accepted.
  EXPECT_EQ(this->List("work\\", "?.*"),
            (std::vector<std::string>{"A.srt", "b.SRT", "c.txt"}));
  this->Make("top", "");
  // The current directory holds "Work" and "top", but only the file is listed.
  EXPECT_EQ(this->List(), (std::vector<std::string>{"top"}));
  // ".", like the empty name, means the current directory.
  EXPECT_EQ(this->List("."), (std::vector<std::string>{"top"}));
}

TYPED_TEST(FileSystemContractTest, CreateNewMakesOnlyWhatIsNotThere) {
  this->Make("taken", "old");
  this->world.AddLink("dangling", "nowhere");
  this->world.AddLink("tofile", "taken");
  ASSERT_OK(this->files().CreateDir("dir"));
  // Each name is taken in a different way: a file under another case, a dangling link, a link to a
  // file, and a directory.
  for (std::string_view name : {"TAKEN", "dangling", "TOFILE", "dir"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<ByteFile> file;
    EXPECT_EQ(this->files().Open(name, OpenMode::kCreateNew, &file).code(),
              StatusCode::kAlreadyExists);
  }
  EXPECT_EQ(this->ReadAll("nowhere"), "File not found");  // the link led nowhere
  // The refused creates did not truncate the file, whether reached by case or through the link.
  EXPECT_EQ(this->ReadAll("taken"), "old");

  std::unique_ptr<ByteFile> file;
  // A free name is created and later found under upper case.
  ASSERT_OK(this->files().Open("fresh", OpenMode::kCreateNew, &file));
  ASSERT_OK(file->Write("new"));
  ASSERT_OK(file->Close());
  EXPECT_EQ(this->ReadAll("FRESH"), "new");
}

TYPED_TEST(FileSystemContractTest, OpenRegularRefusesWhatIsNoOrdinaryFile) {
  this->Make("plain", "text");
  ASSERT_OK(this->files().CreateDir("dir"));
  this->world.AddFifo("fifo");
  this->world.AddLink("loop1", "loop2");
  this->world.AddLink("loop2", "loop1");
  // A link to a FIFO is followed and then refused just as the FIFO itself is.
  this->world.AddLink("tofifo", "fifo");
  struct Case {
    std::string_view name;
    StatusCode expected;
  } const cases[] = {
      {"PLAIN", StatusCode::kOk},           {"dir", StatusCode::kIsDirectory},
      {"fifo", StatusCode::kNotRegularFile}, {"tofifo", StatusCode::kNotRegularFile},
      {"loop1", StatusCode::kLinkLoop},     {"absent", StatusCode::kFileNotFound},
      {"nodir/x", StatusCode::kPathNotFound}, {"A*B", StatusCode::kBadFileName},
  };
  // Each case opens on its own handle; a refused open must leave it null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ByteFile> file;
    const Status status = this->files().OpenRegular(c.name, &file);
    EXPECT_EQ(status.code(), c.expected) << status.message();
    EXPECT_EQ(file != nullptr, status.ok());
    if (file) {
      EXPECT_EQ(file->Kind(), FileKind::kRegular);
    }
  }
}

TYPED_TEST(FileSystemContractTest, IdentityIsTheFileWhateverTheName) {
  this->Make("one", "1");
  this->Make("two", "2");
  // The link and the upper-case spelling must both give the identity of "one" itself.
  this->world.AddLink("alias", "one");
  FileIdentity one, two, alias, spelled;
  ASSERT_OK(this->files().Identify("one", &one));
  ASSERT_OK(this->files().Identify("two", &two));
  ASSERT_OK(this->files().Identify("alias", &alias));
  ASSERT_OK(this->files().Identify("ONE", &spelled));
  EXPECT_NE(one, two);
  EXPECT_EQ(one, alias);
  EXPECT_EQ(one, spelled);
  std::unique_ptr<ByteFile> file;
  ASSERT_OK(this->files().Open("one", OpenMode::kRead, &file));
  // An open handle reports the same identity as its name.
  EXPECT_EQ(file->Identity(), one);

  FileIdentity missing;
  EXPECT_EQ(this->files().Identify("absent", &missing).code(), StatusCode::kFileNotFound);
  // A missing directory on the way is told apart from a missing last component.
  EXPECT_EQ(this->files().Identify("nodir/absent", &missing).code(), StatusCode::kPathNotFound);
}

TYPED_TEST(FileSystemContractTest, ReplaceMovesOverAnExistingFileOrOntoNothing) {
  this->Make("target", "old");
  this->Make("source", "new");
  // The target is named in another case and resolves to the existing "target", which keeps its
  // spelling.
  ASSERT_OK(this->files().Replace("source", "TARGET"));
  EXPECT_EQ(this->ReadAll("target"), "new");
  EXPECT_FALSE(this->files().Exists("source"));
  // One entry remains: the source name is gone and no second spelling of the target was made.
  EXPECT_EQ(this->List(), std::vector<std::string>{"target"});

  this->Make("next", "n");
  // Nothing named "moved" exists, so this is a plain move.
  ASSERT_OK(this->files().Replace("next", "moved"));
  EXPECT_EQ(this->ReadAll("moved"), "n");

  EXPECT_EQ(this->files().Replace("absent", "target").code(), StatusCode::kFileNotFound);
  EXPECT_EQ(this->files().Replace("moved", "nodir/x").code(), StatusCode::kPathNotFound);
  ASSERT_OK(this->files().CreateDir("dir"));
  // A directory cannot be replaced by a file, and none of the failed calls changed "target".
  EXPECT_EQ(this->files().Replace("moved", "dir").code(), StatusCode::kIsDirectory);
  EXPECT_EQ(this->ReadAll("target"), "new");
}

TYPED_TEST(FileSystemContractTest, DeleteEverySpellingRemovesLinksNotTheirTargets) {
  ASSERT_OK(this->files().CreateDir("board"));
  this->Make("board/kept", "k");
  this->world.AddLink("board/temphold", "kept");
  // Starting at -1 shows that the call set the count.
  int removed = -1;
  ASSERT_OK(this->files().DeleteEverySpelling("BOARD\\TEMPHOLD", &removed));
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(this->world.HasLink("board/temphold"));
  // Only the link went; the file it pointed to keeps its contents.
  EXPECT_EQ(this->ReadAll("board/kept"), "k");

  this->world.AddLink("board/temp", "gone");
  this->world.AddFifo("board/pipe");
  ASSERT_OK(this->files().CreateDir("board/sub"));
  // A dangling link and a FIFO are removed as entries, like a link to a file.
  for (std::string_view name : {"board/TEMP", "board/Pipe"}) {
    ASSERT_OK(this->files().DeleteEverySpelling(name, &removed));
    EXPECT_EQ(removed, 1) << name;
  }
  EXPECT_FALSE(this->world.HasLink("board/temp"));
  ASSERT_OK(this->files().DeleteEverySpelling("board/sub", &removed));
  EXPECT_EQ(removed, 0);  // a directory is never removed here
  // A name with no entry is ok and counts 0, but a missing directory is an error.
  ASSERT_OK(this->files().DeleteEverySpelling("board/none", &removed));
  EXPECT_EQ(removed, 0);
  EXPECT_EQ(this->files().DeleteEverySpelling("nodir/x", &removed).code(),
            StatusCode::kPathNotFound);
}

TYPED_TEST(FileSystemContractTest, TryLockExcludesEveryOtherHolderUntilReleased) {
  ASSERT_OK(this->files().CreateDir("board"));
  std::unique_ptr<FileLock> held;
  // kCreateFile makes the missing file, so the lock can be taken on a name not there yet.
  ASSERT_OK(this->files().TryLock("board/RUN.LCK", LockTarget::kCreateFile, &held));
  EXPECT_EQ(this->ReadAll("board/run.lck"), "");  // created, empty

  std::unique_ptr<FileLock> second;
  // Another spelling reaches the same file, so the lock held above blocks it, even within this
  // process.
  EXPECT_EQ(this->files().TryLock("BOARD\\run.lck", LockTarget::kCreateFile, &second).code(),
            StatusCode::kLocked);
  // Asking for an existing file instead makes no difference.
  EXPECT_EQ(this->files().TryLock("board/run.lck", LockTarget::kExisting, &second).code(),
            StatusCode::kLocked);
  // The lock stays with the file when it is renamed.
  ASSERT_OK(this->files().Rename("board/run.lck", "board/moved.lck"));
  EXPECT_EQ(this->files().TryLock("board/moved.lck", LockTarget::kExisting, &second).code(),
            StatusCode::kLocked);
  // Destroying the lock object releases it; the next TryLock then succeeds on the renamed file.
  held.reset();
  EXPECT_OK(this->files().TryLock("board/moved.lck", LockTarget::kExisting, &second));
}

TYPED_TEST(FileSystemContractTest, TryLockTakesDirectoriesAndRefusesLinksAndMissingNames) {
  ASSERT_OK(this->files().CreateDir("work"));
  std::unique_ptr<FileLock> directory;
  ASSERT_OK(this->files().TryLock("work", LockTarget::kExisting, &directory));
  std::unique_ptr<FileLock> other;
  EXPECT_EQ(this->files().TryLock("WORK", LockTarget::kExisting, &other).code(),
            StatusCode::kLocked);
  // Refused as a directory, not as locked, although the lock above is still held.
  EXPECT_EQ(this->files().TryLock("work", LockTarget::kCreateFile, &other).code(),
            StatusCode::kIsDirectory);

  // kExisting never creates, so a missing name fails. With kCreateFile, a missing directory gives
  // kPathNotFound.
  EXPECT_EQ(this->files().TryLock("missing", LockTarget::kExisting, &other).code(),
            StatusCode::kFileNotFound);
  EXPECT_EQ(this->files().TryLock("nodir/x", LockTarget::kCreateFile, &other).code(),
            StatusCode::kPathNotFound);

  // A planted link never makes or locks its target.
  this->world.AddLink("trap", "elsewhere");
  // The link is refused as a loop although its target simply does not exist, and nothing is
  // created at "elsewhere".
  EXPECT_EQ(this->files().TryLock("trap", LockTarget::kCreateFile, &other).code(),
            StatusCode::kLinkLoop);
  EXPECT_EQ(this->ReadAll("elsewhere"), "File not found");
  this->world.AddFifo("pipe");
  // kExisting takes only an ordinary file or a directory, so a FIFO is refused.
  EXPECT_EQ(this->files().TryLock("pipe", LockTarget::kExisting, &other).code(),
            StatusCode::kNotRegularFile);
}

TYPED_TEST(FileSystemContractTest, FollowLinksLeadsToWhatALinkStandsFor) {
  ASSERT_OK(this->files().CreateDir("dir"));
  this->Make("dir/data", "d");
  this->world.AddLink("dir/soft", "data");
  this->world.AddLink("dir/twice", "soft");
  std::string target;
  ASSERT_OK(this->files().FollowLinks("dir/data", &target));
  // A name that is no link comes back unchanged.
  EXPECT_EQ(target, "dir/data");
  FileIdentity data, followed;
  ASSERT_OK(this->files().Identify("dir/data", &data));
  // "DIR\\TWICE" takes two hops, from twice to soft to data, and is given in another case and with
  // another separator.
  for (std::string_view link : {"dir/soft", "DIR\\TWICE"}) {
    ASSERT_OK(this->files().FollowLinks(link, &target)) << link;
    // The result is never a link itself, and it is the same file as "dir/data".
    EXPECT_FALSE(this->world.HasLink(target)) << link;
    ASSERT_OK(this->files().Identify(target, &followed));
    EXPECT_EQ(followed, data) << link;
  }
  // A link to nothing leads to the name a new file takes.
  this->world.AddLink("dir/dangling", "made");
  ASSERT_OK(this->files().FollowLinks("dir/dangling", &target));
  std::unique_ptr<ByteFile> file;
  // Creating the returned name with kCreateNew succeeds, so it is the file the link will reach.
  // The link stays and now reads "m".
  ASSERT_OK(this->files().Open(target, OpenMode::kCreateNew, &file));
  ASSERT_OK(file->Write("m"));
  ASSERT_OK(file->Close());
  EXPECT_TRUE(this->world.HasLink("dir/dangling"));
  EXPECT_EQ(this->ReadAll("dir/dangling"), "m");

  this->world.AddLink("loop1", "loop2");
  this->world.AddLink("loop2", "loop1");
  // Two links naming each other give kLinkLoop instead of being followed forever.
  EXPECT_EQ(this->files().FollowLinks("loop1", &target).code(), StatusCode::kLinkLoop);
}

TYPED_TEST(FileSystemContractTest, CopyIntoKeepsTheTargetFile) {
  this->Make("sorted", "a\nb\n");
  // The old text is longer than the new, so the copy must also cut the target to the new length.
  this->Make("target", "a longer old text\n");
  FileIdentity before, after;
  ASSERT_OK(this->files().Identify("target", &before));
  ASSERT_OK(this->files().CopyInto("sorted", "TARGET"));
  ASSERT_OK(this->files().Identify("target", &after));
  // The identity is unchanged, so the bytes went into the existing file rather than a new one put
  // in its place.
  EXPECT_EQ(after, before);
  EXPECT_EQ(this->ReadAll("target"), "a\nb\n");
  std::uint64_t links = 0;
  ASSERT_OK(this->files().CountLinks("target", &links));
  // Still one name: no extra hard link was left behind.
  EXPECT_EQ(links, 1u);
  // CopyInto does not create a missing target, and a missing source leaves the target untouched.
  EXPECT_EQ(this->files().CopyInto("sorted", "absent").code(), StatusCode::kFileNotFound);
  EXPECT_EQ(this->files().CopyInto("absent", "target").code(), StatusCode::kFileNotFound);
  EXPECT_EQ(this->ReadAll("target"), "a\nb\n");
}

TYPED_TEST(FileSystemContractTest, ListDirsShowsDirectoriesOnly) {
  ASSERT_OK(this->files().CreateDir("SRT22"));
  ASSERT_OK(this->files().CreateDir("SRT1"));
  ASSERT_OK(this->files().CreateDir("other"));
  this->Make("SRT3", "a file");
  // This link to the directory "SRT1" matches the pattern but must not be listed.
  this->world.AddLink("SRT4", "SRT1");
  std::vector<std::string> names;
  ASSERT_OK(this->files().ListDirs("", "SRT*", &names));
  // Only the two directories appear: "other" fails the pattern and "SRT3" is a file. "SRT1" sorts
  // before "SRT22" by bytes.
  EXPECT_EQ(names, (std::vector<std::string>{"SRT1", "SRT22"}));
  EXPECT_EQ(this->files().ListDirs("nodir", "*", &names).code(), StatusCode::kPathNotFound);
}

}  // namespace
}  // namespace platform
