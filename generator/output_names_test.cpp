/*
 * Table-driven tests of the listing-name checks: IsPlainFileName alone, DirectoryPart, and
 * FirstBadListingName against an in-memory file system. The fixture fills that file system with a
 * board configuration, an input file in two directories, and a GEN tree holding an old listing, a
 * subdirectory and a special file. Each case states whether the name must be refused. A refused
 * name is expected back as the configuration line that set it, OUTPUT= or NDESC=code:name.
 */
#include "generator/output_names.h"

#include <gtest/gtest.h>

#include "generator/config_tables.h"
#include "generator/generator_config.h"
#include "platform/fakes/mem_file_system.h"

namespace generator {
namespace {

// Only COM1 to COM9 and the exact device names count, so COM10 and CONS pass. A device name with
// an extension, in lower case, or CLOCK$ is refused.
TEST(IsPlainFileNameTest, OnlyANameInTheCurrentDirectory) {
  struct Case {
    const char* name;
    bool plain;
  } const cases[] = {
      {"LIST.BBS", true},      {"CONFLIST", true},  {"FDN", true},         {"A-B_C.TXT", true},
      {"", false},             {".", false},        {"..", false},         {"..\\LIST.BBS", false},
      {"C:\\BBS\\LIST", false}, {"/LIST.BBS", false}, {"SUB/LIST", false}, {"C:LIST", false},
      {"CON", false},          {"nul", false},      {"NUL.TXT", false},    {"COM1", false},
      {"LPT9.BBS", false},     {"CLOCK$", false},   {"COM10", true},       {"CONS", true},
      {"LI\x1bST", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

class FirstBadListingNameTest : public testing::Test {
 protected:
  // INPUT= names BOARD\CONFS.DAT while a CONFS.DAT also sits in the current directory, so the
  // tests can tell the input file from a file of the same name elsewhere.
  FirstBadListingNameTest() {
    config.input_file = "BOARD\\CONFS.DAT";
    config.output_file = "LIST.BBS";
    networks.entries = {{"FDN", "FIDONET"}, {"ILK", "ILINK"}};
    files.SetFile("TMARK.CFG", "board");
    files.SetFile("CONFS.DAT", "conferences");
    files.AddDir("BOARD");
    files.SetFile("BOARD/CONFS.DAT", "conferences");
    files.AddDir("GEN");
    files.AddDir("GEN/SUB");
    files.SetFile("GEN/OLD.BBS", "previous listing");
    files.AddSpecialFile("GEN/FIFO");
  }
  std::optional<std::string> FirstBad() { return FirstBadListingName(config, networks, files); }

  GeneratorConfig config;
  NetworkTable networks;
  platform::MemFileSystem files;
};

// Identity ignores case, "." and the separator style: board/confs.dat equals BOARD\CONFS.DAT and
// .\TEMPX equals TEMPX. CONFS.DAT is free once INPUT= points into BOARD, and TEMP.BAK is no work
// file.
TEST_F(FirstBadListingNameTest, OutputNameMustNotBeAnInputOrWorkFile) {
  struct Case {
    const char* output_file;
    const char* input_file;
    bool bad;
  } const cases[] = {
      {"LIST.BBS", "CONFS.DAT", false}, {"TMARK.CFG", "CONFS.DAT", true},
      {"tmark.cfg", "CONFS.DAT", true}, {"CONFS.DAT", "CONFS.DAT", true},
      {"CONFS.DAT", ".\\confs.dat", true}, {"CONFS.DAT", "BOARD\\CONFS.DAT", false},
      {"TEMPHOLD", "CONFS.DAT", true},  {"tempx", "CONFS.DAT", true},
      {"THOLD", "CONFS.DAT", true},     {"CONFSEQ.$$$", "CONFS.DAT", true},
      {"TMLIST.$$$", "CONFS.DAT", true}, {"TMNET03.$$$", "CONFS.DAT", true},
      {"TMLIST-2.$$$", "CONFS.DAT", true}, {"TMARK.LCK", "CONFS.DAT", true},
      {"TEMP.BAK", "CONFS.DAT", false}, {"..", "CONFS.DAT", true},
      {"BOARD\\CONFS.DAT", "CONFS.DAT", false}, {"board/confs.dat", "BOARD\\CONFS.DAT", true},
      {".\\TEMPX", "CONFS.DAT", true},
  };
  for (const Case& c : cases) {
    config.output_file = c.output_file;
    config.input_file = c.input_file;
    const std::optional<std::string> bad = FirstBad();
    EXPECT_EQ(bad, c.bad ? std::optional<std::string>("OUTPUT=" + std::string(c.output_file))
                         : std::nullopt)
        << c.output_file << " with INPUT=" << c.input_file;
  }
}

// Work-file names clash only in the current directory, so GEN/TEMPX passes. An existing ordinary
// file such as GEN\OLD.BBS may be replaced, unlike a directory, the GEN/FIFO special file or a
// name with a colon in its last part.
TEST_F(FirstBadListingNameTest, OutputMayNameAFileInAnyExistingDirectory) {
  struct Case {
    const char* output_file;
    bool bad;
  } const cases[] = {
      {"GEN\\CONFLIST.BBS", false}, {"gen/sub/list.bbs", false}, {"C:GEN\\LIST.BBS", false},
      {"GEN\\OLD.BBS", false},      {"GEN/TEMPX", false},
      {"", true},                   {"GEN\\", true},             {"GEN/", true},
      {"GEN", true},                {"GEN\\SUB", true},          {"GEN\\FIFO", true},
      {"GEN\\NUL", true},           {"GEN\\CON.BBS", true},      {"NOWHERE\\LIST.BBS", true},
      {"GEN\\NOWHERE\\LIST.BBS", true}, {"GEN\\..", true},    {"GEN\\L\x01.BBS", true},
      {"..\\TMARK.CFG", true},      {"GEN\\A:B", true},
  };
  for (const Case& c : cases) {
    config.output_file = c.output_file;
    EXPECT_EQ(FirstBad(), c.bad ? std::optional<std::string>("OUTPUT=" + std::string(c.output_file))
                                : std::nullopt)
        << c.output_file;
  }
}

TEST_F(FirstBadListingNameTest, DirectoryPartKeepsTheNameAsWritten) {
  EXPECT_EQ(DirectoryPart("LIST.BBS"), "");
  EXPECT_EQ(DirectoryPart("GEN\\LIST.BBS"), "GEN\\");
  EXPECT_EQ(DirectoryPart("/srv/bbs/gen/LIST.BBS"), "/srv/bbs/gen/");
  EXPECT_EQ(DirectoryPart("C:LIST.BBS"), "C:");
  EXPECT_EQ(DirectoryPart("C:\\LIST.BBS"), "C:\\");
}

// A bad code is harmless until SEPCNFN=Y turns network codes into file names.
TEST_F(FirstBadListingNameTest, NetworkCodesAreCheckedOnlyWhenTheyNameFiles) {
  networks.entries.push_back({"NUL", "NULL NET"});
  EXPECT_EQ(FirstBad(), std::nullopt);
  config.separate_files = true;
  EXPECT_EQ(FirstBad(), "NDESC=NUL:NULL NET");
}

// CONFS.DAT passes here because INPUT= is BOARD\CONFS.DAT, while LIST.BBS clashes with the OUTPUT=
// listing in either letter case.
TEST_F(FirstBadListingNameTest, NetworkCodesThatCannotBeFiles) {
  config.separate_files = true;
  struct Case {
    const char* code;
    bool bad;
  } const cases[] = {
      {"FDN", false}, {"", true},        {"..", true},    {"A\\B", true}, {"A/B", true},
      {"C:", true},   {"CON", true},     {"AUX", true},   {"TEMP", true}, {"LIST.BBS", true},
      {"list.bbs", true}, {"TMARK.CFG", true}, {"CONFS.DAT", false}, {"OLD.BBS", false},
  };
  for (const Case& c : cases) {
    networks.entries = {{"FDN", "FIDONET"}, {c.code, "OTHER"}};
    EXPECT_EQ(FirstBad(),
              c.bad ? std::optional<std::string>("NDESC=" + std::string(c.code) + ":OTHER")
                    : std::nullopt)
        << c.code;
  }
}

// GEN\FDN and the network file FDN are different files, but .\FDN is the same file. That clash is
// reported on the network's line, not on OUTPUT=.
TEST_F(FirstBadListingNameTest, ANetworkFileMayShareItsNameWithAListingElsewhere) {
  config.separate_files = true;
  config.output_file = "GEN\\FDN";
  EXPECT_EQ(FirstBad(), std::nullopt);
  config.output_file = ".\\FDN";
  EXPECT_EQ(FirstBad(), "NDESC=FDN:FIDONET");
}

TEST_F(FirstBadListingNameTest, TwoNetworksMayShareACode) {
  config.separate_files = true;
  networks.entries = {{"FDN", "FIDONET"}, {"FDN", "FIDO AGAIN"}};
  EXPECT_EQ(FirstBad(), std::nullopt);
}

}  // namespace
}  // namespace generator
