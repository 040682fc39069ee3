// End-to-end runs of the built TMARKSRT on today's text: LF files, comma-
// separated files and pipes against `LC_ALL=C sort -s` with the same keys,
// lines far longer than the record buffer, byte 1 as data in every format,
// and the bytes after the last whole fixed-length record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using program_test::ProgramRun;
using program_test::read_file;
using program_test::write_file;

// A byte that none of the generated texts holds: the system sort's field
// separator for column keys, so that its one field is the whole line.
const std::string kAbsentByte(1, '\x02');

// Where two outputs first differ, with a little of each from there; empty
// when they are equal. (A full diff of large outputs would take minutes.)
std::string FirstDifference(const std::string& ours, const std::string& expected) {
  if (ours == expected) return "";
  const auto at = static_cast<std::size_t>(
      std::mismatch(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(std::min(ours.size(), expected.size())),
                    expected.begin()).first - ours.begin());
  const std::size_t from = at < 20 ? 0 : at - 20;
  return "sizes " + std::to_string(ours.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at byte " + std::to_string(at) + ": [" + ours.substr(from, 60) +
         "] against [" + expected.substr(from, 60) + "]";
}

class SortTextProgramTest : public testing::Test {
 protected:
  SortTextProgramTest() {
    fs::create_directory(work());
    fs::create_directory(temporary());
  }

  fs::path work() const { return root_ / "work"; }
  fs::path temporary() const { return root_ / "tmp"; }

  program_test::Launch Launch(std::vector<std::string> argv, const fs::path& input = "/dev/null") {
    program_test::Launch launch;
    launch.argv = std::move(argv);
    launch.directory = work();
    launch.input = input;
    launch.output = root_ / "stdout.bin";
    launch.error = root_ / "stderr.bin";
    launch.temporary = temporary();
    return launch;
  }

  ProgramRun Sort(std::vector<std::string> arguments, const fs::path& input = "/dev/null") {
    arguments.insert(arguments.begin(), TMARKSRT_PATH);
    return program_test::Run(Launch(arguments, input));
  }

  // Runs a shell command line in the work directory; $0 is TMARKSRT.
  ProgramRun Shell(const std::string& command) {
    return program_test::Run(Launch({"sh", "-c", command, TMARKSRT_PATH}));
  }

  // The system sort's output for `arguments`; empty when it failed.
  std::string SystemSort(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"env", "LC_ALL=C", "sort", "-s"});
    const ProgramRun run = program_test::Run(Launch(arguments));
    return run.exit_code == 0 ? run.output : std::string();
  }

  bool HaveSystemSort() { return program_test::Run(Launch({"sort", "--version"})).exit_code == 0; }

  bool WorkDirectoryGone() const { return fs::is_empty(temporary()); }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

// Random lines of bytes from `alphabet`, with duplicates and empty lines,
// each ended by `newline` except perhaps the last; no CR right before a
// line end. The alphabet never holds byte 26 (the Ctrl-Z mark) nor
// kAbsentByte.
std::string random_lines(std::mt19937& random, int count, const std::string& newline,
                         const std::string& alphabet) {
  std::uniform_int_distribution<int> length(0, 14);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> repeat(0, 4);
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    if (!lines.empty() && repeat(random) == 0) {
      lines.push_back(lines[std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random)]);
      continue;
    }
    std::string line;
    for (int n = length(random); n > 0; --n) line += alphabet[pick(random)];
    if (!line.empty() && line.back() == '\r') line.back() = 'r';
    lines.push_back(line);
  }
  std::string text;
  for (const std::string& line : lines) text += line + newline;
  // No final line end, where another line end still shows the newline.
  if (random() % 2 == 0 && lines.size() > 1 && !lines.back().empty()) {
    text.resize(text.size() - newline.size());
  }
  return text;
}

// Blanks, bytes above 127, NULs, byte 1 and lone CRs inside lines.
const std::string kLineBytes = std::string("  \t\rabcABC019\x80\xe9\xff\x01") + std::string(1, '\0');

// Comma-separated lines of four fields each (some empty), LF-ended. Every
// line has every keyed field, and each keyed field ends at a comma: where
// a field is missing or ends the line, this sort's order is its own.
std::string random_csv(std::mt19937& random, int count) {
  const std::string alphabet = "abcAB019 \x01\xe9";
  std::uniform_int_distribution<int> length(0, 4);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (int i = 0; i < count; ++i) {
    for (int field = 0; field < 4; ++field) {
      if (field > 0) text += ',';
      for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
    }
    text += '\n';
  }
  return text;
}

TEST_F(SortTextProgramTest, LfAndCsvFilesSortAsTheSystemSortDoes) {
  if (!HaveSystemSort()) GTEST_SKIP() << "no system sort";
  const struct {
    const char* label;
    bool csv;
    std::vector<std::string> ours;
    std::vector<std::string> system;
  } cases[] = {
      {"whole lines", false, {}, {}},
      {"a descending column key", false, {"/-2:3"}, {"-t", kAbsentByte, "-k1.2,1.4r"}},
      {"two column keys", false, {"/5", "/-1:2"}, {"-t", kAbsentByte, "-k1.5", "-k1.1,1.2r"}},
      {"csv: third field, then first descending", true, {"/D", "/3.", "/-1."},
       {"-t", ",", "-k3,3", "-k1,1r"}},
      {"csv: last field descending, then the second", true, {"/D", "/-4.", "/2."},
       {"-t", ",", "-k4,4r", "-k2,2"}},
  };
  std::mt19937 random(20'250'301);
  // 30,000 lines take more than one fill, so the merge phase runs too.
  for (const int count : {1, 3, 700, 30'000}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.label) + ", " + std::to_string(count) + " lines");
      write_file(work() / "in.txt",
                 c.csv ? random_csv(random, count) : random_lines(random, count, "\n", kLineBytes));
      std::vector<std::string> ours = {"in.txt", "ours.txt"};
      ours.insert(ours.end(), c.ours.begin(), c.ours.end());
      const ProgramRun run = Sort(ours);
      ASSERT_EQ(run.exit_code, 0) << run.error;
      std::vector<std::string> system = c.system;
      system.push_back("in.txt");
      const std::string expected = SystemSort(system);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(FirstDifference(read_file(work() / "ours.txt"), expected), "");
    }
  }
  EXPECT_TRUE(WorkDirectoryGone());
}

TEST_F(SortTextProgramTest, PipesFromSeqAndShufSortAsTheSystemSortDoes) {
  if (!HaveSystemSort()) GTEST_SKIP() << "no system sort";
  // What went through the pipe is kept in piped.txt, so that the system
  // sort sorts the same lines in the same order.
  const struct {
    const char* command;
    std::vector<std::string> system;
  } cases[] = {
      {"seq 1 20 | shuf | tee piped.txt | \"$0\"", {}},
      {"seq 1 50000 | shuf | tee piped.txt | \"$0\"", {}},
      {"seq 1 50000 | shuf | tee piped.txt | \"$0\" /R", {"-r"}},
      {"seq 1 3000 | shuf | tee piped.txt | \"$0\" /D /-1.2:1", {"-t", ",", "-k1.2,1.2r"}},
      {"printf 'b\\na\\n' | tee piped.txt | \"$0\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const ProgramRun run = Shell(c.command);
    ASSERT_EQ(run.exit_code, 0) << run.error;
    std::vector<std::string> system = c.system;
    system.push_back("piped.txt");
    EXPECT_EQ(FirstDifference(run.output, SystemSort(system)), "");
  }
  EXPECT_TRUE(WorkDirectoryGone());
}

// Address space the program needs besides its longest records (code,
// libraries, its fixed buffers and entries), with room to spare.
constexpr std::size_t kBaseAddressSpaceKib = 20 * 1024;

std::string RandomLine(std::mt19937& random, std::size_t length) {
  std::string line(length, 'a');
  for (char& c : line) c = static_cast<char>('a' + random() % 4);
  return line;
}

// The input is larger than the address space the run may use: memory
// follows the longest line (the buffer grows by a quarter at a time, and
// the merge holds two of the longest at once), never the input.
TEST_F(SortTextProgramTest, LinesLongerThanTheBufferSortInMemoryForTheLongest) {
  if (!HaveSystemSort()) GTEST_SKIP() << "no system sort";
  std::mt19937 random(7);
  const std::size_t kLongest = 1'000'000;
  std::vector<std::size_t> lengths = {1, 2, kLongest, kLongest - 1};
  for (int i = 0; i < 80; ++i) lengths.push_back(1 + random() % kLongest);
  for (int i = 0; i < 20'000; ++i) lengths.push_back(random() % 40);
  std::shuffle(lengths.begin(), lengths.end(), random);
  std::string varied;
  for (const std::size_t length : lengths) varied += RandomLine(random, length) + "\n";
  const std::string unended = RandomLine(random, 2'000'000);
  const struct {
    const char* label;
    std::string input;
    std::size_t longest;
    std::string expected;  // empty: the system sort's output
  } cases[] = {
      {"one line of 2 MB", RandomLine(random, 2'000'000) + "\n", 2'000'000, ""},
      // Without any LF the newline stays CR LF.
      {"one line of 2 MB without a line end", unended, 2'000'000, unended + "\r\n"},
      {"lines of 1 to 1,000,000 bytes", varied, kLongest, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    write_file(work() / "in.txt", c.input);
    std::size_t limit_kib = 3 * c.longest / 1024 + kBaseAddressSpaceKib;
#if defined(TIDEMARK_UNDER_ADDRESS_SANITIZER)
    limit_kib = 0;
#endif
    const ProgramRun run = Shell(limit_kib == 0 ? "exec \"$0\" in.txt out.txt"
                                                : "ulimit -v " + std::to_string(limit_kib) +
                                                      " && exec \"$0\" in.txt out.txt");
    ASSERT_EQ(run.exit_code, 0) << run.error;
    const std::string expected = c.expected.empty() ? SystemSort({"in.txt"}) : c.expected;
    EXPECT_EQ(FirstDifference(read_file(work() / "out.txt"), expected), "");
  }
  EXPECT_TRUE(WorkDirectoryGone());
}

// Memory refused while a record grows the buffer ends the run with the
// memory message and exit code 6: the merge files written so far are
// gone, and an in-place input is left as it was.
TEST_F(SortTextProgramTest, MemoryRefusedForALongLineEndsWithTheMemoryMessage) {
#if defined(TIDEMARK_UNDER_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the sanitizers need more address space than the limit";
#endif
  std::mt19937 random(11);
  std::string input;
  for (int i = 0; i < 20'000; ++i) input += RandomLine(random, 8) + "\n";  // more than one fill
  input += std::string(64 << 20, 'x') + "\n";
  write_file(work() / "in.txt", input);
  const ProgramRun run =
      Shell("ulimit -v " + std::to_string(kBaseAddressSpaceKib + 12 * 1024) + " && exec \"$0\" in.txt");
  EXPECT_EQ(run.exit_code, 6);
  EXPECT_NE(run.error.find("ABORT - Insufficient memory\n"), std::string::npos) << run.error;
  EXPECT_TRUE(read_file(work() / "in.txt") == input);
  EXPECT_TRUE(WorkDirectoryGone());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(work())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"in.txt"}));
}

TEST_F(SortTextProgramTest, ByteOneComesOutAsItWentIn) {
  const struct {
    const char* label;
    std::vector<std::string> arguments;
    std::string input;
    std::string output;
  } cases[] = {
      {"delimited", {"/D"}, "a\x01" "b\r\nc\r\n", "a\x01" "b\r\nc\r\n"},
      {"delimited: no field break", {"/D", "/2."}, "b\x01" "a,2\r\na\x01" "b,1\r\n",
       "a\x01" "b,1\r\nb\x01" "a,2\r\n"},
      {"delimited by newline", {"/D2\\n", "/2."}, "x\r\nb\x01\r\ny\r\na\x01\r\n",
       "y\r\na\x01\r\nx\r\nb\x01\r\n"},
      {"multi-line", {"/T"}, "b\x01\r\n\r\na\x01" "b\r\nc\r\n\r\n",
       "a\x01" "b\r\nc\r\n\r\nb\x01\r\n\r\n"},
      {"multi-line with an end character", {"/T."}, "b\x01.\r\na\x01\r\nc.\r\n",
       "a\x01\r\nc.\r\nb\x01.\r\n"},
      {"plain lines", {}, "b\x01\na\x01\n", "a\x01\nb\x01\n"},
      {"keyed lines", {"/2:1"}, "xb\x01\r\nya\x01\r\n", "ya\x01\r\nxb\x01\r\n"},
      {"fixed length", {"/F2"}, "b\x01" "a\x01", "a\x01" "b\x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    write_file(work() / "in.txt", c.input);
    std::vector<std::string> arguments = {"in.txt", "out.txt"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = Sort(arguments);
    ASSERT_EQ(run.exit_code, 0) << run.error;
    EXPECT_EQ(read_file(work() / "out.txt"), c.output);
  }
}

TEST_F(SortTextProgramTest, BytesAfterTheLastFixedRecordFollowTheRecords) {
  write_file(work() / "in.txt", "bbbaaacc");
  const ProgramRun run = Sort({"/F3"}, work() / "in.txt");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "aaabbbcc");
  EXPECT_NE(run.error.find("2 trailing bytes carried over after the sorted records\n"),
            std::string::npos)
      << run.error;

  const ProgramRun silent = Sort({"/F3", "2>&-"}, work() / "in.txt");
  EXPECT_EQ(silent.exit_code, 0);
  EXPECT_EQ(silent.output, "aaabbbcc");
  EXPECT_EQ(silent.error, "");
}

}  // namespace
