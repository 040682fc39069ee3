/*
 * Table-driven tests of the path helpers: split_path breaks a path into directory, name and
 * extension, make_path joins parts back into one path, and replace_extension puts
 * kInPlaceExtension in place of a file's extension. Each row is checked on its own under
 * SCOPED_TRACE, so a failure names its input.
 */
#include "sort/path_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sort {
namespace {

// Expected splits: both slash kinds separate parts, a colon is ordinary, the directory keeps its
// separator only when it is the root, and the extension starts at the first dot of the last part.
// Name and extension are cut to 8 and 3 characters, so CONFERENCES.LIST gives CONFEREN and LIS.
TEST(SplitPath, DirectoryNameAndExtension) {
  struct Case {
    std::string path;
    PathParts expected;
  };
  const std::vector<Case> cases = {
      {"\\X\\Y.TXT", {"\\X", "Y", "TXT"}},
      {"Y", {"", "Y", ""}},
      {"data/sub/conf.lst", {"data/sub", "conf", "lst"}},
      {"\\DATA/CONF.LST", {"\\DATA", "CONF", "LST"}},
      {"\\ROOT.TXT", {"\\", "ROOT", "TXT"}},
      {"/ROOT.TXT", {"/", "ROOT", "TXT"}},
      // No drives: ":" is part of a name.
      {"A:\\X\\Y.TXT", {"A:\\X", "Y", "TXT"}},
      {"C:NAME.EXT", {"", "C:NAME", "EXT"}},
      {"x:y.txt", {"", "x:y", "txt"}},
      {"CONFERENCES.LIST", {"", "CONFEREN", "LIS"}},
      {"ARCHIVE.TAR.GZ", {"", "ARCHIVE", "TAR"}},
      {"NAME.", {"", "NAME", ""}},
      {"DIR.X\\FILE", {"DIR.X", "FILE", ""}},
      {"", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const PathParts parts = split_path(c.path);
    EXPECT_EQ(parts.directory, c.expected.directory);
    EXPECT_EQ(parts.name, c.expected.name);
    EXPECT_EQ(parts.extension, c.expected.extension);
  }
}

// Backslashes come out as slashes, a separator or dot already on a part is not doubled, and an
// empty name still gets the dot.
TEST(MakePath, JoinsWithSlashAndOneDotBeforeTheExtension) {
  struct Case {
    PathParts parts;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{"\\X", "Y", "TXT"}, "/X/Y.TXT"},
      {{"", "Y", ""}, "Y"},
      {{"DIR/", "Y", "Z"}, "DIR/Y.Z"},
      {{"DIR\\", "Y", "Z"}, "DIR/Y.Z"},
      {{"\\", "Y", "Z"}, "/Y.Z"},
      {{"", "Y", ".Z"}, "Y.Z"},
      {{"", "Y.", "Z"}, "Y.Z"},
      {{"", "Y", "."}, "Y."},
      {{"", "", "$$$"}, ".$$$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(make_path(c.parts), c.expected);
  }
}

TEST(ReplaceExtension, InPlaceWorkFileNames) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"DATA.TXT", "DATA.$$$"},
      {"data.txt", "data.$$$"},
      {"CONFSEQ", "CONFSEQ.$$$"},
      {"CONFERENCES.LIST", "CONFEREN.$$$"},
      {"LONGBASENAME", "LONGBASE.$$$"},
      {"C:\\DATA\\CONF.LST", "C:/DATA/CONF.$$$"},
      {"a:b.txt", "a:b.$$$"},
      {"sub/dir/list.txt", "sub/dir/list.$$$"},
      {"/tmp/a.b.c", "/tmp/a.$$$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(replace_extension(c.source, kInPlaceExtension), c.expected);
  }
}

// Only the name is shortened: the 125-character directory comes back whole.
TEST(ReplaceExtension, LongDirectoriesAreKeptWhole) {
  const std::string directory = "work/" + std::string(120, 'd');
  EXPECT_EQ(replace_extension(directory + "/file.txt", kInPlaceExtension),
            directory + "/file.$$$");
}

}  // namespace
}  // namespace sort
