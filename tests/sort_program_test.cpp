// End-to-end runs of the built TMARKSRT in fresh scratch directories:
// arguments in, standard error bytes (captured in a file, so never the
// console), files and exit code out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "sort/expected_messages_test_helpers.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using sort::testing::help_in_one_piece;

// The help screen as this system writes it: lines end in LF.
std::string help_with_line_feeds() { return sort::testing::with_line_feeds(help_in_one_piece()); }

// The closing line that follows every command line parameter error in these cases, appended after
// the message that names the fault.
const std::string kParameterErrors = "ABORT - Error(s) in command line parameter(s)\n";

// Binary, so CR LF bytes compare exactly; nullopt when the file cannot be opened, which lets a
// case demand that a file does not exist.
std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using program_test::ProgramRun;

// A scratch directory: the program runs in `work`, and its standard
// streams are captured beside it, out of its sight.
class SortProgramTest : public testing::Test {
 protected:
  // Only `work` is the program's directory; the captured streams live one level up in root_, so
  // they never show in Files() and are never removed between cases.
  SortProgramTest() { fs::create_directory(work()); }

  fs::path work() const { return root_ / "work"; }

  // Truncates any earlier file of that name, and writes in binary so CR LF stays as given.
  void WriteFile(const std::string& name, const std::string& contents) {
    std::ofstream(work() / name, std::ios::binary) << contents;
  }

  // Names directly inside `work` only; the loop below uses them to clear the directory before each
  // case.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The arguments are passed verbatim with no shell, so "2>err.txt", "2>&-" and the ESC byte reach
  // the program as plain arguments, and any redirection they cause is the program's own doing.
  ProgramRun Run(const std::vector<std::string>& arguments) {
    program_test::Launch launch;
    launch.argv = {TMARKSRT_PATH};
    launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
    launch.directory = work();
    launch.output = root_ / "stdout.bin";
    launch.error = root_ / "stderr.bin";
    return program_test::Run(launch);
  }

  // Declared before root_, so it is built first and root_ can take its path; the constructor body
  // then runs after both.
  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

using FileChecks = std::vector<std::pair<std::string, std::optional<std::string>>>;

TEST_F(SortProgramTest, MessagesRedirectionsAndExitCodes) {
  const std::string report_in_to_out =
      "\nWith the present parameters,   it  would sort \n"
      "   from \"in.txt\" to \"out.txt\"\nRecords are variable length ASCII\n\n"
      "Key fields in descending order of importance are:\n"
      "  Field  Pos   Len Type\n\n      1    1 65535 ASCII    \n\n";
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string error;
    FileChecks after;  // nullopt: the file must not exist
    int exit_code;
  } cases[] = {
      {"help to standard error, a file: one piece", {"/?"},
       help_with_line_feeds(), {}, 1},
      {"help through 2>err.txt", {"2>err.txt", "/?"}, "",
       {{"err.txt", help_with_line_feeds()}}, 1},
      {"2>&- silences", {"2>&-", "/Q"}, "", {}, 1},
      {"2>a 2>b", {"2>a", "2>b", "in.txt"}, "",
       {{"a", "Multiple STDERR redirections\n" + kParameterErrors},
        {"b", std::nullopt}},
       1},
      {"bare 2>", {"/R", "2>"},
       "Invalid STDERR redirection\n" + kParameterErrors, {}, 1},
      {"2>> appends", {"2>>log", "/Q"}, "",
       {{"log", std::string("old\r\n") + "Invalid command line parameter \"/Q\"\n" +
                    kParameterErrors}},
       1},
      {"redirection file cannot be created", {"2>nodir/err.txt", "/?"},
       "ABORT - Unable to create \"nodir/err.txt\" for output\n", {}, 3},
      {"ESC silences", {"\x1b", "/Q"}, "", {}, 1},
      {"evaluation opens no file", {"/?", "in.txt", "out.txt"},
       report_in_to_out, {{"in.txt", "b\r\na\r\n"}, {"out.txt", std::nullopt}},
       1},
      {"parameter error", {"/Q"},
       "Invalid command line parameter \"/Q\"\n" + kParameterErrors, {}, 1},
      {"an empty argument is refused and nothing is touched", {"", "in.txt"},
       "Invalid command line parameter \"\"\n" + kParameterErrors,
       {{"in.txt", "b\r\na\r\n"}}, 1},
      {"two names sort one file into the other", {"in.txt", "out.txt"}, "",
       {{"in.txt", "b\r\na\r\n"}, {"out.txt", "a\r\nb\r\n"}}, 0},
  };
  // Each case starts from the same files: in.txt holding "b\r\na\r\n" and log holding "old\r\n".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing and ending the whole table.
    for (const auto& name : Files()) fs::remove_all(work() / name, ignored);
    WriteFile("in.txt", "b\r\na\r\n");
    // Rewritten every time so the 2>> case can show that the old content stays ahead of the
    // appended messages.
    WriteFile("log", "old\r\n");
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.error, c.error);
    // Messages only ever go to standard error or its redirection, and no case sorts to standard
    // output.
    EXPECT_EQ(run.output, "");
    for (const auto& [name, contents] : c.after) {
      // An expected nullopt passes only when read_file cannot open the file, so "b" in the "2>a
      // 2>b" case and out.txt in the evaluation case must never be created.
      EXPECT_EQ(read_file(work() / name), contents) << name;
    }
  }
}

// "/" also starts every absolute path here: a path whose directory exists
// is a file name, and "--" makes any later argument one.
TEST_F(SortProgramTest, AbsolutePathsAreFileNames) {
  // Both names start with "/", the same character that starts a switch, which is what these cases
  // probe.
  const std::string in = (work() / "in.txt").string();
  const std::string out = (work() / "out.txt").string();
  // `direction` follows the key's type column; for "/R/S" it is "Descending", so the key line ends
  // "ASCII    Descending".
  const auto report = [](const std::string& names, const std::string& direction = "") {
    return "\nWith the present parameters,   it  would sort " + names +
           "\nRecords are variable length ASCII\n\n"
           "Key fields in descending order of importance are:\n"
           "  Field  Pos   Len Type\n\n      1    1 65535 ASCII    " + direction +
           "\n\n";
  };
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {"two absolute paths", {"/?", in, out},
       report("\n   from \"" + in + "\" to \"" + out + "\"")},
      {"a switch chain stays one", {"/?", "/R/S", in}, report("\"" + in + "\" in-place", "Descending")},
      {"after --, /R is a name", {"/?", "--", "/R"}, report("\"/R\" in-place")},
      {"a missing directory leaves a switch chain", {"/none-such-directory/in.txt", in},
       "Invalid command line parameter \"/none-such-directory/in.txt\"\n" +
           kParameterErrors},
  };
  // Every case ends with exit code 1, either from "/?" or from a parameter error, so in.txt must
  // come through unchanged and out.txt must never appear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // No clearing here: no case writes a file, as the checks below confirm.
    WriteFile("in.txt", "b\r\na\r\n");
    const ProgramRun run = Run(c.arguments);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.error, c.error);
    EXPECT_EQ(read_file(work() / "in.txt"), "b\r\na\r\n");
    EXPECT_FALSE(fs::exists(work() / "out.txt"));
  }
}

}  // namespace
