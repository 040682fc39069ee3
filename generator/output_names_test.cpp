#include "generator/output_names.h"

#include <gtest/gtest.h>

namespace generator {
namespace {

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
  FirstBadListingNameTest() {
    config.input_file = "BOARD\\CONFS.DAT";
    config.output_file = "LIST.BBS";
    networks.entries = {{"FDN", "FIDONET"}, {"ILK", "ILINK"}};
  }
  GeneratorConfig config;
  NetworkTable networks;
};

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
      {"TEMP.BAK", "CONFS.DAT", false}, {"..", "CONFS.DAT", true},
  };
  for (const Case& c : cases) {
    config.output_file = c.output_file;
    config.input_file = c.input_file;
    const std::optional<std::string> bad = FirstBadListingName(config, networks);
    EXPECT_EQ(bad, c.bad ? std::optional<std::string>("OUTPUT=" + std::string(c.output_file))
                         : std::nullopt)
        << c.output_file << " with INPUT=" << c.input_file;
  }
}

TEST_F(FirstBadListingNameTest, NetworkCodesAreCheckedOnlyWhenTheyNameFiles) {
  networks.entries.push_back({"NUL", "NULL NET"});
  EXPECT_EQ(FirstBadListingName(config, networks), std::nullopt);
  config.separate_files = true;
  EXPECT_EQ(FirstBadListingName(config, networks), "NDESC=NUL:NULL NET");
}

TEST_F(FirstBadListingNameTest, NetworkCodesThatCannotBeFiles) {
  config.separate_files = true;
  struct Case {
    const char* code;
    bool bad;
  } const cases[] = {
      {"FDN", false}, {"", true},        {"..", true},    {"A\\B", true}, {"A/B", true},
      {"C:", true},   {"CON", true},     {"AUX", true},   {"TEMP", true}, {"LIST.BBS", true},
      {"list.bbs", true}, {"TMARK.CFG", true},
  };
  for (const Case& c : cases) {
    networks.entries = {{"FDN", "FIDONET"}, {c.code, "OTHER"}};
    EXPECT_EQ(FirstBadListingName(config, networks),
              c.bad ? std::optional<std::string>("NDESC=" + std::string(c.code) + ":OTHER")
                    : std::nullopt)
        << c.code;
  }
}

TEST_F(FirstBadListingNameTest, TwoNetworksMayShareACode) {
  config.separate_files = true;
  networks.entries = {{"FDN", "FIDONET"}, {"FDN", "FIDO AGAIN"}};
  EXPECT_EQ(FirstBadListingName(config, networks), std::nullopt);
}

}  // namespace
}  // namespace generator
