// End-to-end runs of the built TMARKSRT on real files: random line files
// against `LC_ALL=C sort -s`, in-place sorts through other names of the
// input, and records longer than the record buffer.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/scratch_directory_test_util.h"
#include "tests/program_launch_test_util.h"

namespace {

namespace fs = std::filesystem;

using program_test::ProgramRun;
using program_test::read_file;
using program_test::write_file;

// Runs `argv` in `directory`, standard input from /dev/null and standard
// output and error captured in `messages` beside the directory; TMP names
// a directory of the scratch area, so merge files never go elsewhere.
ProgramRun run_program(const fs::path& directory, std::vector<std::string> argv,
                       const fs::path& messages, const fs::path& temporary) {
  program_test::Launch launch;
  launch.argv = std::move(argv);
  launch.directory = directory;
  launch.output = messages;
  launch.temporary = temporary;
  return program_test::Run(launch);
}

class SortEngineProgramTest : public testing::Test {
 protected:
  SortEngineProgramTest() {
    fs::create_directory(work());
    fs::create_directory(temporary());
  }

  fs::path work() const { return root_ / "work"; }
  fs::path temporary() const { return root_ / "tmp"; }

  ProgramRun Sort(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {TMARKSRT_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_program(work(), command, root_ / "stderr.bin", temporary());
  }

  // Runs the system's sort in the work directory; false when it is missing.
  bool GnuSort(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"env", "LC_ALL=C", "sort"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run_program(work(), command, root_ / "gnu.err", temporary()).exit_code == 0;
  }

  std::set<std::string> Names(const fs::path& directory) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  platform::ScratchDirectory scratch_{/*enter=*/false};
  fs::path root_{scratch_.path()};
};

// Random LF-ended lines: blanks, bytes above 127, NULs, many duplicates and
// empty lines, no final line end. Never byte 26 (the Ctrl-Z mark) and
// never byte 1 (the system sort's field separator below).
std::string random_lines(std::mt19937& random, int count) {
  const std::string alphabet = std::string("  \t\rabcABC019\x80\xe9\xff") + std::string(1, '\0');
  std::uniform_int_distribution<int> length(0, 12);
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
    lines.push_back(line);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  if (!text.empty() && lines.back().size() > 0) text.pop_back();  // no final line end
  return text;
}

TEST_F(SortEngineProgramTest, AgreesWithTheSystemSortOnRandomLines) {
  if (!GnuSort({"--version"})) GTEST_SKIP() << "no system sort";
  const std::string field_separator(1, '\x01');
  const struct {
    const char* label;
    std::vector<std::string> ours;
    std::vector<std::string> system;
  } keys[] = {
      {"whole lines", {}, {}},
      {"a column key", {"/3:4"}, {"-t", field_separator, "-k1.3,1.6"}},
      {"a descending column key", {"/-2:3"}, {"-t", field_separator, "-k1.2,1.4r"}},
      {"two column keys", {"/5", "/-1:2"},
       {"-t", field_separator, "-k1.5", "-k1.1,1.2r"}},
  };
  std::mt19937 random(20'240'611);
  for (const int count : {1, 2, 500, 30'000}) {
    write_file(work() / "random.txt", random_lines(random, count));
    for (const auto& k : keys) {
      std::vector<std::string> ours = {"random.txt", "ours.txt", "/N\\l"};
      ours.insert(ours.end(), k.ours.begin(), k.ours.end());
      ASSERT_EQ(Sort(ours).exit_code, 0) << k.label;
      std::vector<std::string> system = {"-s", "-o", "theirs.txt"};
      system.insert(system.end(), k.system.begin(), k.system.end());
      system.push_back("random.txt");
      ASSERT_TRUE(GnuSort(system)) << k.label;
      EXPECT_EQ(read_file(work() / "ours.txt"), read_file(work() / "theirs.txt"))
          << k.label << ", " << count << " lines";
    }
  }
  EXPECT_TRUE(Names(temporary()).empty()) << "work directory left behind";
}

TEST_F(SortEngineProgramTest, OtherNamesOfTheInputSortInPlace) {
  const std::string input = "b\r\nc\r\na\r\n";
  const std::string sorted = "a\r\nb\r\nc\r\n";
  const struct {
    const char* label;
    const char* other_name;
    void (*make)(const fs::path& data, const fs::path& other);
  } cases[] = {
      {"another spelling", "./data.txt", [](const fs::path&, const fs::path&) {}},
      {"other letter case", "DATA.TXT", [](const fs::path&, const fs::path&) {}},
      {"a hard link", "hard.txt",
       [](const fs::path& data, const fs::path& other) { fs::create_hard_link(data, other); }},
      {"a symbolic link", "soft.txt",
       [](const fs::path&, const fs::path& other) { fs::create_symlink("data.txt", other); }},
  };
  for (const auto& c : cases) {
    for (const auto& entry : fs::directory_iterator(work())) fs::remove(entry.path());
    write_file(work() / "data.txt", input);
    fs::permissions(work() / "data.txt", fs::perms(0640));
    c.make(work() / "data.txt", work() / c.other_name);
    const ProgramRun run = Sort({"data.txt", c.other_name});
    EXPECT_EQ(run.exit_code, 0) << c.label << ": " << run.error;
    EXPECT_EQ(read_file(work() / "data.txt"), sorted) << c.label;
    EXPECT_EQ(fs::status(work() / "data.txt").permissions(), fs::perms(0640)) << c.label;
    for (const std::string& name : Names(work())) {
      EXPECT_EQ(name.find('$'), std::string::npos) << c.label << ": " << name << " left";
    }
  }
}

TEST_F(SortEngineProgramTest, RecordLimits) {
  // A 100,000-byte line sorts; so does a line longer than the record
  // buffer, in place too.
  const std::string long_line(100'000, 'm');
  write_file(work() / "long.txt", long_line + "z\r\n" + long_line + "\r\na\r\n");
  ASSERT_EQ(Sort({"long.txt", "out.txt"}).exit_code, 0);
  EXPECT_EQ(read_file(work() / "out.txt"), "a\r\n" + long_line + "\r\n" + long_line + "z\r\n");

  const std::string too_long(700'000, 'x');
  write_file(work() / "huge.txt", too_long + "\r\nb\r\n");
  const ProgramRun run = Sort({"huge.txt"});
  EXPECT_EQ(run.exit_code, 0) << run.error;
  EXPECT_EQ(read_file(work() / "huge.txt"), "b\r\n" + too_long + "\r\n");
  EXPECT_EQ(Names(work()), (std::set<std::string>{"huge.txt", "long.txt", "out.txt"}));
}

TEST_F(SortEngineProgramTest, InputThatIsNotAFileIsRefused) {
  fs::create_directory(work() / "folder");
  const ProgramRun run = Sort({"folder", "out.txt"});
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.error.find("ABORT - Unable to open \"folder\" for input\n"),
            std::string::npos);
}

// A named pipe holds records like a file does; it cannot be replaced by
// its sorted copy, so an in-place sort of one is refused and the pipe stays.
TEST_F(SortEngineProgramTest, NamedPipeSortsIntoAFileButNotInPlace) {
  ASSERT_EQ(::mkfifo((work() / "pipe").c_str(), 0600), 0);
  std::thread writer([&] {
    std::ofstream(work() / "pipe", std::ios::binary) << "b\r\na\r\n";
  });
  const ProgramRun sorted = Sort({"pipe", "out.txt"});
  writer.join();
  EXPECT_EQ(sorted.exit_code, 0);
  EXPECT_EQ(read_file(work() / "out.txt"), "a\r\nb\r\n");

  std::thread idle_writer([&] { std::ofstream(work() / "pipe", std::ios::binary) << ""; });
  const ProgramRun in_place = Sort({"pipe"});
  idle_writer.join();
  EXPECT_EQ(in_place.exit_code, 2);
  EXPECT_TRUE(fs::is_fifo(work() / "pipe"));
  EXPECT_EQ(Names(work()), (std::set<std::string>{"out.txt", "pipe"}));
}

}  // namespace
