/*
 * Tests of how the in-memory file system resolves names: letter case and either separator reach
 * the same entry, a create reuses an existing spelling, a missing directory is told apart from a
 * missing file, and directories can be created, listed by pattern, emptied and removed.
 */
#include "platform/fakes/mem_file_system.h"

#include <gtest/gtest.h>

#include "platform/fakes/status_matchers.h"

namespace platform {
namespace {

// Opens the file for reading and returns what a single Read of at most 100 bytes gives, which
// covers the short contents these tests store.
std::string ReadAll(FileSystem& fs, std::string_view name) {
  std::unique_ptr<ByteFile> file;
  EXPECT_TRUE(fs.Open(name, OpenMode::kRead, &file).ok());
  std::string data(100, '\0');
  std::size_t got = 0;
  EXPECT_TRUE(file->Read(data.data(), data.size(), &got).ok());
  data.resize(got);
  return data;
}

TEST(MemFileSystemTest, NamesMatchAcrossCaseAndSeparators) {
  MemFileSystem fs;
  fs.AddDir("board/confs");
  fs.SetFile("board/confs/cnames", "x");
  EXPECT_TRUE(fs.Exists("BOARD\\CONFS\\CNAMES"));
  EXPECT_EQ(ReadAll(fs, "Board/Confs\\CNames"), "x");
}

TEST(MemFileSystemTest, CreateReusesAnExistingNameWhateverItsCase) {
  MemFileSystem fs;
  fs.SetFile("tempx", "old");
  std::unique_ptr<ByteFile> file;
  ASSERT_TRUE(fs.Open("TEMPX", OpenMode::kCreate, &file).ok());
  ASSERT_TRUE(file->Write("new").ok());
  file.reset();
  // The create kept the stored lower-case name instead of adding "TEMPX" beside it.
  EXPECT_EQ(fs.FileNames(), (std::vector<std::string>{"tempx"}));
  EXPECT_EQ(fs.FileContents("tempx"), "new");
}

TEST(MemFileSystemTest, TellsFileNotFoundFromPathNotFound) {
  MemFileSystem fs;
  fs.AddDir("here");
  std::unique_ptr<ByteFile> file;
  EXPECT_EQ(fs.Open("here/none", OpenMode::kRead, &file).code(), StatusCode::kFileNotFound);
  EXPECT_EQ(fs.Open("gone/none", OpenMode::kRead, &file).code(), StatusCode::kPathNotFound);
  EXPECT_EQ(fs.Open("gone/new", OpenMode::kCreate, &file).code(), StatusCode::kPathNotFound);
  // An empty name counts as a bad name, not as a missing file.
  EXPECT_EQ(fs.Open("", OpenMode::kCreate, &file).code(), StatusCode::kBadFileName);
}

TEST(MemFileSystemTest, DirectoriesListDeleteRenameAndRemove) {
  MemFileSystem fs;
  ASSERT_TRUE(fs.CreateDir("SRT1").ok());
  EXPECT_EQ(fs.CreateDir("srt1").code(), StatusCode::kAlreadyExists);
  EXPECT_EQ(fs.CreateDir("none/SRT1").code(), StatusCode::kPathNotFound);
  fs.SetFile("SRT1/1.SRT", "");
  fs.SetFile("SRT1/2.srt", "");
  fs.SetFile("SRT1/NOTE", "");
  std::vector<std::string> names;
  ASSERT_TRUE(fs.List("srt1", "*.SRT", &names).ok());
  // NOTE has no extension, so "*.SRT" leaves it out while matching both spellings of the
  // extension; "1.SRT" sorts before "2.srt" by byte order.
  EXPECT_EQ(names, (std::vector<std::string>{"1.SRT", "2.srt"}));
  ASSERT_TRUE(fs.List("srt1", "*.*", &names).ok());
  // "*.*" also matches NOTE, so a name without a dot counts, and the loop below deletes all three
  // files.
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(fs.RemoveDir("SRT1").code(), StatusCode::kAccessDenied);  // not empty
  for (const std::string& name : names) EXPECT_TRUE(fs.Delete("SRT1/" + name).ok());
  EXPECT_TRUE(fs.RemoveDir("SRT1").ok());
  EXPECT_FALSE(fs.DirExists("SRT1"));

  fs.SetFile("DATA.$$$", "sorted");
  fs.SetFile("data.txt", "raw");
  // "DATA.TXT" names the existing data.txt, so the rename would land on it and is refused.
  EXPECT_FALSE(fs.Rename("DATA.$$$", "DATA.TXT").ok());  // target exists
  EXPECT_TRUE(fs.Delete("DATA.TXT").ok());
  EXPECT_TRUE(fs.Rename("DATA.$$$", "data.txt").ok());
  EXPECT_EQ(fs.FileContents("DATA.TXT"), "sorted");
}

}  // namespace
}  // namespace platform
