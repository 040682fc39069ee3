// Random and mutated TMARK.CFG and conference definition files, run
// through the whole generator: every run must end with one of the
// generator's own messages and exit codes, with no file left open.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>

#include "generator/config_error.h"
#include "generator/driver.h"
#include "generator/exit_codes.h"
#include "generator/run_files.h"
#include "generator/screen_layout.h"
#include "generator/sort_stand_in_test_util.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_platform.h"
#include "platform/fakes/named_file_faults.h"

namespace generator {
namespace {

// Builds random TMARK.CFG and definition file texts from a seeded mt19937, so every run of the
// test sees the same sequence of files.
class FileFuzzer {
 public:
  explicit FileFuzzer(std::uint32_t seed) : random_(seed) {}

  std::string Config() {
    std::string text;
    if (Chance(10)) text += ";comment\r\n";
    // Usually three header lines; one time in ten there are 0 to 2, so a short header is tried as
    // well.
    const int header_lines = Chance(10) ? Pick(0, 2) : 3;
    for (int i = 0; i < header_lines; ++i) text += Pick({"Tide Pool", "", "x", "; c"}) + "\r\n";
    // One time in five, none of the four keys is written, and each key is also dropped alone one
    // time in twenty.
    if (Chance(80)) {
      for (const char* key : {"SORT=A", "NUMCOL=LEFT", "INPUT=CONFS.DAT", "OUTPUT=L.TXT"}) {
        if (Chance(95)) text += std::string(key) + "\r\n";
      }
    }
    const int keyword_lines = Pick(0, 30);
    for (int i = 0; i < keyword_lines; ++i) {
      text += (Chance(95) ? ValidLine() : KeywordLine()) + LineEnd();
    }
    return Chance(25) ? Mutate(text) : text;
  }

  std::string Definitions() {
    std::string text;
    // One definition file in twenty is empty. Otherwise it has up to 300 lines, and a few lines
    // are up to 200 bytes long.
    const int lines = Chance(5) ? 0 : Pick(1, 300);
    for (int i = 0; i < lines; ++i) {
      text += Chance(3) ? Bytes(Pick(0, 200)) : Bytes(Pick(0, 20));
      text += Chance(90) ? "\r\n" : "\n";
    }
    return Chance(30) ? Mutate(text) : text;
  }

  // Pick(1, 100) is at most percent in percent cases out of 100, so Chance(100) always holds.
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  // Both ends are included, for example Pick(0, 2) yields 0, 1 or 2.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  std::string Pick(std::initializer_list<std::string> choices) {
    // Adds a random offset from 0 to size - 1 to the start, so any choice may come back.
    return *(choices.begin() + Pick(0, static_cast<int>(choices.size()) - 1));
  }

  std::string Bytes(int n) {
    std::string bytes;
    for (int i = 0; i < n; ++i) {
      // Mostly printable bytes; one in five may be any byte, including NUL, CR or LF, which can
      // split or join lines.
      bytes += Chance(80) ? static_cast<char>(Pick(' ', '~')) : static_cast<char>(Pick(0, 255));
    }
    return bytes;
  }

  std::string Value() {
    // Six shapes of value: plain numbers, negative ones included; known words and colour codes,
    // both valid and invalid; and colon-separated fields with random bytes, out-of-range numbers
    // or unknown last letters.
    switch (Pick(0, 5)) {
      case 0: return std::to_string(Pick(-20, 20000));
      case 1: return Pick({"A", "N", "LEFT", "RIGHT", "YES", "@X1F", "@XZ0", "@X1G", "1", "3", "13"});
      case 2: return Pick({"ABC", "XYZ", "", "AB"}) + ":" + Bytes(Pick(0, 20));
      case 3:
        return Pick({"ABC", ""}) + ":" + std::to_string(Pick(-2, 50)) + ":" +
               std::to_string(Pick(-2, 50)) + ":" + Pick({"P", "R", "S", "F", "X", ""});
      case 4:
        return "ABC:" + Bytes(Pick(0, 16)) + ":" + std::to_string(Pick(-5, 999999)) + ":" +
               Pick({"P", "R", "S", "F", "Q"});
      default: return Bytes(Pick(0, 90));
    }
  }

  std::string LineEnd() {
    const int pick = Pick(1, 100);
    // 70 percent CR LF, 28 percent LF alone and 2 percent CR CR LF.
    return pick <= 70 ? "\r\n" : pick <= 98 ? "\n" : "\r\r\n";
  }

  std::string ValidLine() {
    // The default branch covers pick 9, so all ten shapes can occur.
    switch (Pick(0, 9)) {
      case 0: return "NDESC=ABC:" + Letters(Pick(2, 17));
      case 1: return "NETCONF=ABC:" + std::to_string(Pick(0, 9)) + ":" + std::to_string(Pick(9, 99)) + ":R";
      case 2: return "CONF=XYZ:" + Letters(Pick(3, 13)) + ":" + std::to_string(Pick(0, 99999)) + ":P";
      case 3: return "BLINE=" + Letters(Pick(0, 70));
      case 4: return "NETLINE=" + Letters(Pick(0, 78));
      case 5: return Pick({"XCNF=", "XTYP=", "XMRE="}) + Pick({"@X1F", "@X07", "@x8c"});
      case 6: return Pick({"COLUMNS=1", "COLUMNS=3", "columns=4"});
      case 7: return Pick({"SEPCNFN=Y", "SEPCNFN=N", "sort=n", "NUMCOL=RIGHT"});
      case 8: return Pick({"INPUT=confs.dat", "OUTPUT=out.lst"});
      default: return "CONF=ABC:" + Letters(Pick(3, 13)) + ":" + std::to_string(Pick(0, 9)) + ":S";
    }
  }

  std::string Letters(int n) {
    std::string letters;
    for (int i = 0; i < n; ++i) letters += static_cast<char>(Pick('a', 'z'));
    return letters;
  }

  std::string KeywordLine() {
    static const char* const keywords[] = {
        "NDESC=", "NETCONF=", "CONF=",  "INPUT=", "OUTPUT=", "SORT=",   "NUMCOL=",
        "BLINE=", "NETLINE=", "XCNF=",  "XTYP=",  "XCFN=",   "XHDB=",   "XBBS=",
        "XNET=",  "XBBG=",    "XMRE=",  "COLUMNS=", "SEPCNFN=", "sort=", "Bogus=", ""};
    // The empty keyword gives a line that is only a value, while "sort=" and "Bogus=" test lower
    // case and unknown keys.
    std::string keyword = keywords[Pick(0, std::size(keywords) - 1)];
    // Most INPUT= lines keep the name of the definition file, so runs can still get past
    // configuration to extraction.
    if (keyword == "INPUT=" && Chance(70)) return "INPUT=confs.dat";
    return keyword + Value();
  }

  std::string Mutate(std::string text) {
    const int mutations = Pick(1, 8);
    // Stops early once an edit leaves the text empty.
    for (int i = 0; i < mutations && !text.empty(); ++i) {
      const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(text.size()) - 1));
      switch (Pick(0, 4)) {
        case 0: text[at] = static_cast<char>(Pick(0, 255)); break;
        // std::string::erase and substr clamp the count to the text's end, so a count past the end
        // is allowed.
        case 1: text.erase(at, static_cast<std::size_t>(Pick(1, 30))); break;
        case 2: text.insert(at, Pick({"\r", "\n", std::string(1, '\0'), ":", "="})); break;
        case 3: text.insert(at, text.substr(at, static_cast<std::size_t>(Pick(1, 200)))); break;
        // Cuts the text at a random point.
        default: text.resize(at); break;
      }
    }
    return text;
  }

  std::mt19937 random_;
};

// The texts of the red bars on the screen, without rows that are only a
// scrolled-in red background.
std::set<std::string> RedBars(const platform::VirtualScreen& screen) {
  // Reads each row from column 1 until the first cell that is not red. The set merges equal bars,
  // so a message shown twice counts once.
  std::set<std::string> bars;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string bar;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      if (screen.Cell(row, column).background != platform::kRed) break;
      bar += screen.Cell(row, column).character;
    }
    // A red run that is only blanks is skipped, because it comes from scrolling and not from a
    // message.
    if (bar.find_first_not_of(' ') != std::string::npos) bars.insert(bar);
  }
  return bars;
}

std::set<std::string> ConfigMessages() {
  std::set<std::string> messages;
  // Collects every line of each ConfigErrorKind from 0 up to kBadFileName.
  for (int kind = 0; kind <= static_cast<int>(ConfigErrorKind::kBadFileName); ++kind) {
    for (const std::string& line : ConfigErrorTextFor(static_cast<ConfigErrorKind>(kind)).lines) {
      messages.insert(line);
    }
  }
  // Also adds the message for each of the four keys the configuration needs.
  for (const char* key : {"SORT=", "NUMCOL=", "INPUT=", "OUTPUT="}) {
    messages.insert(MissingKeyMessage(key));
  }
  return messages;
}

bool IsSystemFailureLine(const std::string& bar) {
  for (int code = static_cast<int>(platform::StatusCode::kFileNotFound);
       code <= static_cast<int>(platform::StatusCode::kOther); ++code) {
    // A system failure bar starts with the system's text for a status code, followed by a colon
    // and an opening quote, for example File not found: ".
    const std::string prefix =
        std::string(platform::DosTextFor(static_cast<platform::StatusCode>(code))) + ": \"";
    // The whole bar must also fit within kStopLineWidth.
    if (bar.starts_with(prefix) && bar.size() <= kStopLineWidth) return true;
  }
  return false;
}

TEST(GeneratorFuzzTest, EveryRunEndsWithADefinedMessageAndExitCode) {
  const std::set<std::string> config_messages = ConfigMessages();
  // A fixed seed makes each failing iteration repeat when the test is run again.
  FileFuzzer fuzzer(20240522);
  std::map<int, int> outcomes;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    platform::FakePlatform fake;
    const std::string config = fuzzer.Config();
    const std::string definitions = fuzzer.Definitions();
    InstallSortStandIn(fake);
    fake.files.SetFile("TMARK.CFG", config);
    // One run in ten has no definition file, which exercises the system failure path.
    if (fuzzer.Chance(90)) fake.files.SetFile("CONFS.DAT", definitions);
    std::optional<platform::DiskSpaceLimit> full_disk;
    // One run in twenty gets a disk limit of 0 to 3000 bytes, which can fail TEMP or the listing.
    if (fuzzer.Chance(5)) full_disk.emplace(fake.files, static_cast<std::size_t>(fuzzer.Pick(0, 3000)));
    // Read faults wrap the limited disk when there is one, so both kinds of fault can hit the same
    // run.
    platform::NamedFileFaults faults(full_disk ? static_cast<platform::FileSystem&>(*full_disk)
                                               : fake.files);
    if (fuzzer.Chance(5)) {
      faults.FailReadsOf(fuzzer.Chance(50) ? "TMARK.CFG" : "CONFS.DAT",
                         static_cast<std::size_t>(fuzzer.Pick(0, 500)));
    }
    platform::Platform faulty_platform = platform::WithFiles(fake.platform, faults);

    const int exit_code = RunGenerator(faulty_platform);
    ++outcomes[exit_code];

    SCOPED_TRACE("iteration " + std::to_string(iteration));
    // In every outcome no file stays open, and the colours are back to light grey on black.
    EXPECT_EQ(fake.files.open_files(), 0);
    EXPECT_EQ(fake.screen.foreground(), platform::kLightGrey);
    EXPECT_EQ(fake.screen.background(), platform::kBlack);
    const std::set<std::string> bars = RedBars(fake.screen);
    switch (exit_code) {
      case kExitConfigError:
        // A configuration error must show at least one bar, and every bar must be one of the known
        // configuration messages.
        ASSERT_FALSE(bars.empty());
        for (const std::string& bar : bars) EXPECT_TRUE(config_messages.count(bar)) << bar;
        break;
      case kExitSystemFailure:
        // A system failure shows exactly one bar.
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_TRUE(IsSystemFailureLine(*bars.begin())) << *bars.begin();
        break;
      case kExitSuccess:
        EXPECT_TRUE(bars.empty());
        // A successful run must have drawn the sorting stage's COMPLETE on row 19 and the closing
        // message on row 22.
        EXPECT_EQ(fake.screen.RowTrimmed(19), "Sorting Conference Records    : COMPLETE");
        EXPECT_EQ(fake.screen.RowTrimmed(22), std::string(17, ' ') + "Conference Listing Generated ---- Thank You");
        // No work file and no temporary listing file is left.
        for (const std::string& name : fake.files.FileNames()) {
          EXPECT_FALSE(IsLeftoverFileName(name)) << name;
        }
        break;
      // Any other exit code counts as a failure of the test.
      default:
        ADD_FAILURE() << "exit code " << exit_code;
    }
  }
  // The fuzzer reaches every outcome, so each branch above was exercised.
  EXPECT_GT(outcomes[kExitConfigError], 100);
  // The thresholds show that the fuzzer reached all three outcomes, so each switch branch has run.
  EXPECT_GT(outcomes[kExitSystemFailure], 50);
  EXPECT_GT(outcomes[kExitSuccess], 100);
}

}  // namespace
}  // namespace generator
