/*
 * Checks that DeleteWorkFiles removes the work files in any letter case, leaves look-alike names
 * and other files alone, and treats missing files as no error.
 */
#include "generator/run_files.h"

#include <gtest/gtest.h>

#include "platform/fakes/fake_platform.h"

namespace generator {
namespace {

TEST(DeleteWorkFilesTest, RemovesTheFiveWorkFilesAndNothingElse) {
  platform::FakePlatform fake;
  for (const char* name : {"THOLD", "tempx", "TEMPHOLD", "TEMP", "CONFSEQ", "TMARK.CFG",
                           "TEMP.BAK", "LIST.TXT"}) {
    fake.files.SetFile(name, "x");
  }
  DeleteWorkFiles(fake.platform);
  EXPECT_EQ(fake.files.FileNames(), (std::vector<std::string>{"LIST.TXT", "TEMP.BAK", "TMARK.CFG"}));
}

TEST(DeleteWorkFilesTest, MissingFilesAreNoError) {
  platform::FakePlatform fake;
  fake.files.SetFile("TEMP", "x");
  DeleteWorkFiles(fake.platform);
  // A second call, with nothing left to delete, must also pass silently: no file and no message on
  // row 1.
  DeleteWorkFiles(fake.platform);
  EXPECT_TRUE(fake.files.FileNames().empty());
  EXPECT_EQ(fake.screen.RowTrimmed(1), "");
}

}  // namespace
}  // namespace generator
