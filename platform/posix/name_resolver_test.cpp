/*
 * Runs ResolveName against files written into a scratch directory. The cases cover letter case,
 * both separators, drive letters, names that match nothing, the byte-order choice among several
 * spellings, refused names, the POSIX rules, device names and LastComponent.
 */
#include "platform/posix/name_resolver.h"

#include <gtest/gtest.h>

#include "platform/scratch_directory_test_util.h"

namespace platform {
namespace {

// Folds a failure into the result string as "error: " plus the DOS text, so one EXPECT_EQ checks
// either outcome.
std::string Resolve(std::string_view name, DeviceNames devices = DeviceNames::kAsFiles) {
  ResolvedName resolved;
  const Status status = ResolveName(name, &resolved, devices);
  return status.ok() ? resolved.path : "error: " + std::string(status.DosText());
}

TEST(NameResolverTest, FindsEntriesAcrossLetterCaseAndEitherSeparator) {
  ScratchDirectory scratch;
  scratch.WriteFile("tempx", "sorted");
  scratch.WriteFile("Board/Confs/ConfList.Dat", "names");
  struct Case {
    std::string_view name;
    std::string_view expected;
  } const cases[] = {
      {"TEMPX", "tempx"},
      {"tempx", "tempx"},
      {"BOARD\\CONFS\\CONFLIST.DAT", "Board/Confs/ConfList.Dat"},
      {"board/confs\\conflist.dat", "Board/Confs/ConfList.Dat"},
      {".\\BOARD\\\\Confs\\", "./Board/Confs"},
      {"C:BOARD\\CONFS", "Board/Confs"},  // the drive is dropped
      {"NEWFILE", "NEWFILE"},               // nothing matches: as spelled
      {"BOARD\\NEW\\FILE", "Board/NEW/FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resolve(c.name), c.expected);
  }
  // The scratch path exists as spelled, so it comes back unchanged; only the DOS-spelled
  // components below it are corrected.
  EXPECT_EQ(Resolve(scratch.path() + "\\BOARD\\CONFS\\CONFLIST.DAT"),
            scratch.path() + "/Board/Confs/ConfList.Dat");
}

TEST(NameResolverTest, AnExactSpellingWinsAndSeveralMatchesPickTheFirstInByteOrder) {
  ScratchDirectory scratch;
  scratch.WriteFile("data", "");
  scratch.WriteFile("Data", "");
  scratch.WriteFile("dATA", "");
  // "data" and "Data" exist exactly, so lstat finds them and no search runs. "DATA" has no exact
  // entry and gets "Data", the smallest of the three in byte order.
  EXPECT_EQ(Resolve("data"), "data");
  EXPECT_EQ(Resolve("Data"), "Data");
  EXPECT_EQ(Resolve("DATA"), "Data");
}

TEST(NameResolverTest, RejectsNamesNoDosNameCouldBe) {
  // "C:" is only a drive and leaves nothing after it; "*", "?", "|" and the tab are characters the
  // DOS rules refuse.
  for (std::string_view name : {"", "C:", "A*.TXT", "WHAT?", "a|b", "tab\there"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Resolve(name), "error: Bad file name");
  }
}

// Under the rules of this system ":" and < > | " * ? are ordinary
// characters and there is no drive; letter case and both separators still
// count as under the DOS rules.
TEST(NameResolverTest, PosixRulesTakeEveryNameTheSystemTakes) {
  ScratchDirectory scratch;
  scratch.WriteFile("a:b.txt", "");
  scratch.WriteFile("Dir/What?", "");
  struct Case {
    std::string_view name;
    std::string_view expected;
  } const cases[] = {
      {"a:b.txt", "a:b.txt"},
      {"A:B.TXT", "a:b.txt"},
      {"x:y.txt", "x:y.txt"},
      {"dir\\WHAT?", "Dir/What?"},
      {"a|b<c>\"*", "a|b<c>\"*"},
      {"C:", "C:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResolvedName resolved;
    // Under kPosix, "A:B.TXT" still finds "a:b.txt" by letter case. "x:y.txt", with nothing on
    // disk, keeps its colon because no drive is dropped.
    ASSERT_TRUE(ResolveName(c.name, &resolved, DeviceNames::kAsFiles, NameRules::kPosix).ok());
    EXPECT_EQ(resolved.path, c.expected);
  }
  ResolvedName resolved;
  // Even the POSIX rules refuse an empty name and one with an embedded NUL byte, which no system
  // call could take.
  EXPECT_FALSE(ResolveName("", &resolved, DeviceNames::kAsFiles, NameRules::kPosix).ok());
  EXPECT_FALSE(
      ResolveName(std::string_view("a\0b", 3), &resolved, DeviceNames::kAsFiles, NameRules::kPosix)
          .ok());
  // The same name loses "x:" as a drive under the default DOS rules, but not under kPosix.
  EXPECT_EQ(LastComponent("x:y.txt", NameRules::kPosix), "x:y.txt");
  EXPECT_EQ(LastComponent("x:y.txt"), "y.txt");
}

TEST(NameResolverTest, DeviceNamesOnlyWhenOpening) {
  // Device names are matched without regard to letter case.
  EXPECT_EQ(Resolve("nul", DeviceNames::kAsDevices), "/dev/null");
  EXPECT_EQ(Resolve("CON", DeviceNames::kAsDevices), "/dev/tty");
  // Without kAsDevices, "NUL" is an ordinary name; nothing matches it here, so it stays as
  // spelled.
  EXPECT_EQ(Resolve("NUL"), "NUL");
  // Only the whole name counts as a device, so a device name inside a longer path is a file.
  EXPECT_EQ(Resolve("DIR\\NUL.TXT", DeviceNames::kAsDevices), "DIR/NUL.TXT");
}

TEST(NameResolverTest, LastComponentAsSpelled) {
  // The drive and directories go, and the leaf keeps its letter case; a trailing separator is
  // ignored, so "dir/sub/" gives "sub".
  EXPECT_EQ(LastComponent("C:\\DATA\\Conf.Lst"), "Conf.Lst");
  EXPECT_EQ(LastComponent("dir/sub/"), "sub");
  EXPECT_EQ(LastComponent("NAME"), "NAME");
}

}  // namespace
}  // namespace platform
